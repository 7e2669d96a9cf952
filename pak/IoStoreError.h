#pragma once
// Failures of an IoStore container as a whole: a table of contents that
// cannot be read, or a key that is missing or does not open the container.
// They are pak format errors too, so a front end that refuses a bad pak
// refuses a bad container the same way.
#include <string>

#include "PakFormatError.h"

namespace pakmole {

class EIoStoreFormatError : public EPakFormatError {
public:
    using EPakFormatError::EPakFormatError;
};

class EIoStoreKeyError : public EIoStoreFormatError {
public:
    enum class Kind { Missing, Wrong };
    explicit EIoStoreKeyError(Kind kind)
        : EIoStoreFormatError(kind == Kind::Missing ? "the container is encrypted; a key is needed"
                                                    : "the key does not open this container"),
          kind_(kind) {}
    Kind kind() const { return kind_; }

private:
    Kind kind_;
};

}  // namespace pakmole
