// What a scroll view tells its owner.
#pragma once

namespace reef {

class ScrollView;

/// Told whenever the content moves or zooms. The view does not retain its delegate: a delegate
/// that goes away first must clear itself with ScrollView::setDelegate(nullptr).
class ScrollViewDelegate {
public:
    virtual ~ScrollViewDelegate() = default;
    /// The content offset changed (drag, fling, animation, bounce or a direct set).
    virtual void scrollViewDidScroll(ScrollView*) {}
    /// The zoom scale changed.
    virtual void scrollViewDidZoom(ScrollView*) {}
};

}  // namespace reef
