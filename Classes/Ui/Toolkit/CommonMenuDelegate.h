// Told when the card button of a CommonMenu is tapped.
#pragma once

class CommonMenu;

class CommonMenuDelegate {
public:
    /// `menu` is the card whose button was tapped.
    virtual void commonMenuClick(CommonMenu* menu) = 0;

protected:
    ~CommonMenuDelegate() = default;
};
