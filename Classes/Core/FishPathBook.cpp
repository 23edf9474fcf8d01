/*
 * Keys each kind's paths by its record's address, so a lookup needs that same object; an equal
 * copy finds nothing.
 */
#include "Core/FishPathBook.h"

#include "Data/StageInfo.h"

void FishPathBook::build(const StageInfo& stage, const reef::Size& windowSize) {
    book.clear();
    for (const auto& record : stage.getRecords())
        book.emplace(record.get(), FishPaths::build(*record, windowSize));
}

const FishPaths* FishPathBook::find(const FishInfo* kind) const {
    auto it = book.find(kind);
    return it == book.end() ? nullptr : &it->second;
}
