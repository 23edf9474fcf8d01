/*
 * Makes cells through the shared helper, which hands them back autoreleased.
 */
#include "reef/ui/TableViewCell.h"

namespace reef {

TableViewCell* TableViewCell::create() {
    return createAutoreleased<TableViewCell>();
}

}  // namespace reef
