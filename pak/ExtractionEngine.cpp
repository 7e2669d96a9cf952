#include "ExtractionEngine.h"

#include <deque>
#include <memory>
#include <mutex>
#include <thread>

#include "PieceDecoder.h"
#include "WorkerPool.h"
#include "base/Exceptions.h"
#include "base/ThreadSync.h"

namespace pakmole {
namespace {

// An item on its way: its plan, and once its first bytes are written by the
// writing thread (or its one piece by a worker), where they go.
struct Slot {
    std::size_t index = 0;
    bool skipped = false;
    bool onePiece = false;
    ExtractionItem item;
    std::unique_ptr<EntrySink> sink;
    int64_t written = 0;
    std::exception_ptr failure;
};

// One step of the job in plan order: a piece of an item, or (end) the
// item's end, with what made the reading stop early when it did.
struct Step {
    std::shared_ptr<Slot> slot;
    bool end = false;
    std::exception_ptr readFailure;
    Piece piece;
    std::size_t rawAt = 0;  // where its bytes as read lie in the batch's input
    // Stored and not encrypted: its bytes as read are the item's.
    bool plain = false;
    // Filled by a worker: where the piece's bytes for the item lie in the
    // batch's output (or input, plain), or an item of one piece already
    // written to its file and closed (small files are mostly the cost of
    // making them, which the workers then share), or why it failed.
    std::size_t outAt = 0, outSize = 0;
    std::unique_ptr<EntrySink> sink;
    std::exception_ptr failure;
};

// Steps go to the workers and to the writer a batch at a time, so that the
// hand-offs between threads (costly where waiting is a system call) are paid
// per batch rather than per block. Batches are used again, their buffers
// with them, so the job settles into the memory it needs.
class Batch {
public:
    Batch() {
        // Room for the usual batch from the start: a buffer that grows by
        // doubling touches fresh memory at every step.
        in.Reserve(2 * kMostBytes);
        out.Reserve(4 * kMostBytes);
    }
    Step& Add() {
        if (used_ == steps_.size()) steps_.emplace_back();
        Step& step = steps_[used_++];
        step.slot.reset();
        step.end = step.plain = false;
        step.readFailure = step.failure = nullptr;
        step.piece = {};
        step.rawAt = step.outAt = step.outSize = 0;
        step.sink.reset();
        return step;
    }
    void CountPiece(std::size_t bytes) {
        ++pieces_;
        bytes_ += bytes;
    }
    bool Full() const { return pieces_ >= kMostPieces || bytes_ >= kMostBytes; }
    bool HasPieces() const { return pieces_ > 0; }
    std::size_t Size() const { return used_; }
    Step& operator[](std::size_t at) { return steps_[at]; }
    const unsigned char* ItemBytes(const Step& step) const {
        return (step.plain ? in.Memory() : out.Memory()) + step.outAt;
    }
    void Reset() {
        used_ = pieces_ = bytes_ = 0;
        in.Clear();
        out.Clear();
        working = false;
    }

    // Every piece's bytes as read, and as decoded, one after another; one
    // buffer each, so a batch used again needs no new memory.
    TMemoryStream in;
    TMemoryStream out;
    TMemoryStream piece;  // the one piece a worker is decoding
    // Its pieces are with a worker (set before it is handed over, cleared
    // through the queue).
    bool working = false;

private:
    static constexpr std::size_t kMostPieces = 16;
    static constexpr std::size_t kMostBytes = 256 << 10;
    std::vector<Step> steps_;
    std::size_t used_ = 0, pieces_ = 0, bytes_ = 0;
};

// Batches on their way from the reading thread to the writing one, in order;
// a bounded number, so memory stays a few batches per worker. Written
// batches come back through Recycle.
class BatchQueue {
public:
    explicit BatchQueue(std::size_t capacity) : capacity_(capacity) {}

    std::unique_ptr<Batch> Take() {
        std::lock_guard lock(mutex_);
        if (spare_.empty()) return std::make_unique<Batch>();
        auto batch = std::move(spare_.back());
        spare_.pop_back();
        return batch;
    }
    void Recycle(std::unique_ptr<Batch> batch) {
        batch->Reset();
        std::lock_guard lock(mutex_);
        spare_.push_back(std::move(batch));
    }
    // False once the writer has given up (the batch stays with the caller):
    // the reader stops.
    bool Push(std::unique_ptr<Batch>& batch) {
        std::unique_lock lock(mutex_);
        changed_.wait(lock, [&] { return items_.size() < capacity_ || abandoned_; });
        if (abandoned_) return false;
        items_.push_back(std::move(batch));
        changed_.notify_all();
        return true;
    }
    // The oldest batch once its workers' part is done; null when the reader
    // is done and everything was taken.
    std::unique_ptr<Batch> Pop() {
        std::unique_lock lock(mutex_);
        changed_.wait(lock, [&] { return items_.empty() ? closed_ : !items_.front()->working; });
        if (items_.empty()) return nullptr;
        auto batch = std::move(items_.front());
        items_.pop_front();
        changed_.notify_all();
        return batch;
    }
    // A worker has decoded the batch's pieces.
    void Worked(Batch& batch) {
        std::lock_guard lock(mutex_);
        batch.working = false;
        changed_.notify_all();
    }
    void WaitUntilWorked(const Batch& batch) {
        std::unique_lock lock(mutex_);
        changed_.wait(lock, [&] { return !batch.working; });
    }
    void Close() {
        std::lock_guard lock(mutex_);
        closed_ = true;
        changed_.notify_all();
    }
    void Abandon() {
        std::lock_guard lock(mutex_);
        abandoned_ = true;
        changed_.notify_all();
    }

private:
    Mutex mutex_;
    ConditionVariable changed_;
    std::deque<std::unique_ptr<Batch>> items_;
    std::vector<std::unique_ptr<Batch>> spare_;
    std::size_t capacity_;
    bool closed_ = false;
    bool abandoned_ = false;
};

Exception EndsEarly(int64_t written, int64_t size) {
    return Exception("The entry's data ends early: " + std::to_string(written) + " of " + std::to_string(size) +
                     " bytes.");
}

class Engine {
public:
    Engine(const std::vector<TStream*>& sources, ExtractionPlan& plan, const ExtractionSettings& settings,
           const ExtractionHooks& hooks)
        : sources_(sources), plan_(plan), settings_(settings), hooks_(hooks) {}

    // The reading part: items and their pieces' bytes in plan order, a batch
    // handed on by send whenever it is full (send says false when the
    // writing has stopped). Only what stops the job raises.
    template <typename Send>
    void Read(std::unique_ptr<Batch>& batch, Send send) {
        const std::size_t count = plan_.Count();
        for (std::size_t index = 0; index < count; ++index) {
            auto slot = std::make_shared<Slot>();
            slot->index = index;
            std::exception_ptr failure;
            try {
                slot->item = plan_.Item(index);
                slot->skipped = slot->item.path.empty();
                slot->onePiece = slot->item.pieces.size() == 1;
            } catch (...) {
                failure = std::current_exception();
            }
            if (!failure && !slot->skipped) {
                for (const Piece& piece : slot->item.pieces) {
                    const auto rawAt = static_cast<std::size_t>(batch->in.Size());
                    try {
                        if (piece.source >= sources_.size()) throw Exception("A piece names a file the job lacks.");
                        ReadPieceOnto(*sources_[piece.source], piece, batch->in.MutableBytes());
                    } catch (...) {
                        failure = std::current_exception();
                        break;
                    }
                    Step& step = batch->Add();
                    step.slot = slot;
                    step.piece = piece;
                    step.plain = piece.method == PieceMethod::Stored && piece.cipher == Cipher::None;
                    step.rawAt = rawAt;
                    batch->CountPiece(static_cast<std::size_t>(piece.readLength));
                    if (batch->Full() && !send()) return;
                }
            }
            Step& end = batch->Add();
            end.slot = std::move(slot);
            end.end = true;
            end.readFailure = failure;
        }
        if (batch->Size() > 0) send();
    }

    // A worker's part of a batch: its pieces decrypted and decoded onto the
    // batch's output, and each item of one piece written to its file.
    void Work(Batch& batch) {
        for (std::size_t at = 0; at < batch.Size(); ++at) {
            Step& step = batch[at];
            if (!step.end) WorkStep(step, batch);
        }
    }

    // The writing part: results in order, each item put in place and
    // reported as it completes.
    void Write(Batch& batch) {
        for (std::size_t at = 0; at < batch.Size(); ++at) {
            Step& step = batch[at];
            Slot& slot = *step.slot;
            if (step.end)
                EndItem(step, slot);
            else
                WritePiece(step, slot, batch);
        }
        run_.Flush();  // before the batch's memory is used again
    }

private:
    std::unique_ptr<EntrySink> Open(const ExtractionItem& item) const {
        if (settings_.open) return settings_.open(item);
        return std::make_unique<StreamingFileSink>(item.path);
    }

    void WorkStep(Step& step, Batch& batch) {
        const Slot& owner = *step.slot;
        try {
            if (step.plain) {
                step.outAt = step.rawAt;
                step.outSize = static_cast<std::size_t>(step.piece.length);
            } else {
                TMemoryStream& out = batch.out;
                step.outAt = static_cast<std::size_t>(out.Size());
                const unsigned char* raw = batch.in.Memory() + step.rawAt;
                batch.piece.MutableBytes().assign(raw, raw + step.piece.readLength);
                batch.piece.SetPosition(0);
                out.SetPosition(out.Size());
                try {
                    DecodePiece(step.piece, owner.item.name, batch.piece, settings_.key, *settings_.inflater,
                                PieceRoom(step.piece, owner.item.size), out);
                } catch (...) {
                    out.MutableBytes().resize(step.outAt);
                    throw;
                }
                step.outSize = static_cast<std::size_t>(out.Size()) - step.outAt;
            }
            // Only the piece's window belongs to the item.
            const auto skip = static_cast<std::size_t>(std::min<int64_t>(step.piece.skip, step.outSize));
            step.outAt += skip;
            step.outSize -= skip;
            if (step.piece.take >= 0 && static_cast<uint64_t>(step.piece.take) < step.outSize)
                step.outSize = static_cast<std::size_t>(step.piece.take);
            if (owner.onePiece) {
                const auto size = static_cast<int64_t>(step.outSize);
                if (size > owner.item.size) throw InflatesPastRecordedSize();
                if (size < owner.item.size) throw EndsEarly(size, owner.item.size);
                step.sink = Open(owner.item);
                step.sink->Write(batch.ItemBytes(step), step.outSize);
                step.sink->Close();
            }
        } catch (...) {
            step.failure = std::current_exception();
            step.sink.reset();  // its temporary file goes with it
            step.outSize = 0;
        }
    }

    void WritePiece(Step& step, Slot& slot, Batch& batch) {
        try {
            if (step.failure) std::rethrow_exception(step.failure);
            if (step.sink) {
                slot.sink = std::move(step.sink);
                slot.written = static_cast<int64_t>(step.outSize);
            } else if (!slot.failure) {
                if (static_cast<int64_t>(step.outSize) > slot.item.size - slot.written - run_.Pending(slot))
                    throw InflatesPastRecordedSize();
                // An item's file is made at its first bytes and closed at its
                // end, so one at a time is open here whatever the workers.
                if (!slot.sink) slot.sink = Open(slot.item);
                run_.Add(slot, batch.ItemBytes(step), step.outSize);
            }
        } catch (...) {
            if (!slot.failure) slot.failure = std::current_exception();
        }
        if (!slot.onePiece && hooks_.afterPiece) hooks_.afterPiece(step.outSize);
    }

    void EndItem(Step& step, Slot& slot) {
        run_.Flush();
        if (!slot.failure) slot.failure = step.readFailure;
        if (!slot.skipped && !slot.failure) {
            try {
                if (slot.written != slot.item.size) throw EndsEarly(slot.written, slot.item.size);
                if (!slot.sink) slot.sink = Open(slot.item);  // an item of no bytes
                slot.sink->Close();
                slot.sink->Commit();
            } catch (...) {
                slot.failure = std::current_exception();
            }
        }
        slot.sink.reset();  // a failed item's temporary file goes with it
        const uint64_t written = slot.failure || slot.skipped ? 0 : static_cast<uint64_t>(slot.written);
        if (hooks_.finished) hooks_.finished(slot.index, slot.skipped, slot.failure, written);
    }

    // An item's bytes that lie one after the other in a batch go to its file
    // in one write: a system call per run of pieces rather than per piece.
    class WriteRun {
    public:
        // Writes what was gathered first when these bytes do not follow on.
        void Add(Slot& slot, const unsigned char* bytes, std::size_t size) {
            if (slot_ != &slot || at_ + size_ != bytes) Flush();
            if (!slot_) {
                slot_ = &slot;
                at_ = bytes;
            }
            size_ += size;
        }
        // Gathered for the item and not yet written.
        int64_t Pending(const Slot& slot) const { return slot_ == &slot ? static_cast<int64_t>(size_) : 0; }
        // A failure to write goes to the item.
        void Flush() {
            if (!slot_) return;
            Slot& slot = *slot_;
            const unsigned char* at = at_;
            const std::size_t size = size_;
            slot_ = nullptr;
            at_ = nullptr;
            size_ = 0;
            try {
                slot.sink->Write(at, size);
                slot.written += static_cast<int64_t>(size);
            } catch (...) {
                if (!slot.failure) slot.failure = std::current_exception();
            }
        }

    private:
        Slot* slot_ = nullptr;
        const unsigned char* at_ = nullptr;
        std::size_t size_ = 0;
    };

    const std::vector<TStream*>& sources_;
    ExtractionPlan& plan_;
    const ExtractionSettings& settings_;
    const ExtractionHooks& hooks_;
    WriteRun run_;
};

// One worker: everything on the calling thread, one batch at a time.
void RunInline(Engine& engine) {
    auto batch = std::make_unique<Batch>();
    engine.Read(batch, [&] {
        engine.Work(*batch);
        engine.Write(*batch);
        batch->Reset();
        return true;
    });
}

void RunOnWorkers(Engine& engine, unsigned workers) {
    // Enough batches in flight to keep every worker busy while the oldest
    // one is written. The pool goes first: whatever ends the job, a batch
    // lives until its workers' part has run.
    BatchQueue queue(2 * static_cast<std::size_t>(workers));
    WorkerPool pool(workers);

    // Reading and writing each take a thread of their own, so neither waits
    // on the other.
    std::exception_ptr readerFault;
    std::thread reader([&] {
        std::unique_ptr<Batch> batch;
        try {
            batch = queue.Take();
            engine.Read(batch, [&] {
                if (batch->HasPieces()) {
                    Batch* work = batch.get();
                    work->working = true;
                    try {
                        pool.Post([work, &engine, &queue] {
                            engine.Work(*work);
                            queue.Worked(*work);
                        });
                    } catch (...) {
                        queue.Worked(*work);
                        throw;
                    }
                }
                if (!queue.Push(batch)) {
                    // Its workers' part may still be running on it.
                    queue.WaitUntilWorked(*batch);
                    return false;
                }
                batch = queue.Take();
                return true;
            });
        } catch (...) {
            // A batch that could not be handed on may still be with a worker.
            if (batch) queue.WaitUntilWorked(*batch);
            readerFault = std::current_exception();
        }
        queue.Close();
    });
    // Whatever ends the writing, the reader is let go and waited for.
    struct JoinReader {
        BatchQueue& queue;
        std::thread& reader;
        ~JoinReader() {
            queue.Abandon();
            reader.join();
        }
    } joinReader{queue, reader};

    while (std::unique_ptr<Batch> batch = queue.Pop()) {
        engine.Write(*batch);
        queue.Recycle(std::move(batch));
    }
    if (readerFault) std::rethrow_exception(readerFault);
}

}  // namespace

void RunExtraction(const std::vector<TStream*>& sources, ExtractionPlan& plan, const ExtractionSettings& settings,
                   const ExtractionHooks& hooks) {
    Engine engine(sources, plan, settings, hooks);
    if (settings.workers > 1)
        RunOnWorkers(engine, settings.workers);
    else
        RunInline(engine);
}

}  // namespace pakmole
