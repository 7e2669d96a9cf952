// The skinned dialog appears and vanishes through a finished picture of
// itself, with the manager's dialog settings: the picture fades (and zooms)
// in where the dialog is about to appear, which the system then shows under
// it; and it stays behind the hidden dialog to fade out.
#include <utility>

#include "skin/controls/dialogs/vlDialogWnd.h"
#include "skin/controls/frame/PaintWindowTo.h"
#include "skin/manager/sSkinManager.h"
#include "skin/render/Blend.h"
#include "skin/render/DesktopComposition_win.h"
#include "skin/render/WindowAnimation_win.h"

namespace pakmole {

TBitmap32 TvlDialogWnd::Picture() {
    ReadCaption();
    if (!ManagerActive() || !RenderFrame()) return {};
    TBitmap32 picture(*skinData_->CacheBitmap);
    POINT client{0, 0};
    ClientToScreen(handle_, &client);
    PaintChildWindowsTo(picture, handle_, client.x - windowRect_.left, client.y - windowRect_.top);
    MakeOpaque(picture);
    return picture;
}

bool TvlDialogWnd::Animates(const TvlModedAnimation& setting) const {
    return setting.Active && setting.Time > 0 && skinData_->Skinned() && LayeredWindowsAvailable() &&
           !(GetWindowLongA(handle_, GWL_STYLE) & WS_CHILD);
}

void TvlDialogWnd::AnimShow() {
    showWindow_.reset();
    if (!Animates(SkinManager()->AnimEffects().DialogShow) || Visible()) return;
    // The picture shows what the children look like skinned.
    if (AttachChildren) AttachChildren();
    TAnimationInProgress animating;
    const TBitmap32 picture = Picture();
    if (picture.Empty()) return;
    showWindow_ = std::make_unique<TvlPictureWindow>();
    if (!showWindow_->Create(handle_)) {
        showWindow_.reset();
        return;
    }
    // Cut as the dialog is, so its corners never show square.
    showWindow_->TakeRegionOf(handle_);
    const TvlDialogShow& show = SkinManager()->AnimEffects().DialogShow;
    PlayShowAnimation(*showWindow_, picture, POINT{windowRect_.left, windowRect_.top}, show.Time, 255,
                      AnimModeOf(show.Mode), TsShowPace::spDialog);
}

void TvlDialogWnd::EndShow() {
    CompositionPause();
    RedrawWindow(handle_, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN | RDW_UPDATENOW);
    showWindow_.reset();
}

void TvlDialogWnd::TakeHidePicture() {
    hideWindow_.reset();
    if (!Animates(SkinManager()->AnimEffects().DialogHide) || IsIconic(handle_)) return;
    hidePicture_ = Picture();
    if (hidePicture_.Empty()) return;
    hideAt_ = POINT{windowRect_.left, windowRect_.top};
    // Not owned by the dialog: the picture outlives it.
    hideWindow_ = std::make_unique<TvlPictureWindow>();
    if (!hideWindow_->Create(nullptr)) {
        hideWindow_.reset();
        return;
    }
    hideWindow_->PlaceAbove(handle_);
    hideWindow_->TakeRegionOf(handle_);
    // Over the dialog as it is, so nothing behind it shows once it is hidden.
    hideWindow_->Show(hidePicture_, hideAt_, 255);
}

void TvlDialogWnd::HandleCommandUnseen(TMessage& m) {
    // A dialog destroyed by its own procedure is let go of before it is
    // hidden: its picture is taken before the procedure acts on the button.
    TakeHidePicture();
    TvlScrollWnd::HandleMessage(m);
    if (!hideWindow_) return;  // played already, as the dialog was hidden
    if (!IsWindow(handle_) || !Visible())
        AnimHide();
    else
        hideWindow_.reset();  // the button did not close the dialog
}

void TvlDialogWnd::AnimHide() {
    const TvlFormHide& hide = SkinManager()->AnimEffects().DialogHide;
    AnimHidePicture(std::move(hideWindow_), std::move(hidePicture_), hideAt_, hide.Time, AnimModeOf(hide.Mode), 255);
}

}  // namespace pakmole
