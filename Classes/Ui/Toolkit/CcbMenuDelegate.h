// Told when an animated scene-file button is pressed; it tells the buttons
// apart by identity, parent or tag.
#pragma once

class CcbMenuFather;

class CcbMenuDelegate {
public:
    virtual void ccbMenuClick(CcbMenuFather* button) = 0;

protected:
    ~CcbMenuDelegate() = default;
};
