#pragma once

#include "core/map_list.h"

#include <random>
#include <string>
#include <vector>

namespace marquell::testing {

// A list written as its rows, a leading '*' marking a selected entry: {"a", "*B"}.
using Rows = std::vector<std::string>;

void Fill(MapList& list, const Rows& rows);
Rows RowsOf(const MapList& list);
// The texts of the entries alone, in list order.
std::vector<std::string> TextsOf(const MapList& list);

// Entries as values and as the records of one store, the one made from the other.
ListEntries EntriesFrom(const std::vector<MapList::Entry>& values);
std::vector<MapList::Entry> ValuesOf(const ListEntries& entries);

// Up to maxCount entries drawn from a few texts, so that duplicates, texts that differ only in
// letter case and warning rows are common; the selection is empty, full or scattered.
std::vector<MapList::Entry> RandomEntries(std::mt19937& random, int maxCount);

}  // namespace marquell::testing
