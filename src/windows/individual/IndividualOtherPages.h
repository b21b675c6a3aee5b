#pragma once
// The pages of the types YUZ, XAJ, XIQ, ZIT, JOW, ZUV and the sport types
// (codes containing ZOR): their set-up after the page is made, their focus
// orders, and their load and save steps.
#include <string>
#include <string_view>
#include <vector>

#include "platform/runtime/Value.h"
#include "windows/individual/Individual.h"

namespace orv::config {
class Settings;
}

namespace orv::windows::individual {

// A list of codes with its texts: the texts are the plain key's list, or,
// when <key>LANG is set, the language texts its entries number; the keys
// are <key>KEY. A key without a text shows empty.
struct CodedList {
  std::vector<platform::Value> keys;
  std::vector<std::string> texts;
};
CodedList codedList(const config::Settings& ini, std::string_view section, std::string_view key);

// Lists, title font, hidden controls and the sport page's rows; runs once
// the page and its entry chain exist, before the first load.
void setUpOtherPage(Individual& window);
// The entry fields of these pages in focus order; empty for other pages.
std::vector<std::string_view> otherPageEntryOrder(const Individual& window);

void loadYUZ(Individual& w, const Individual::Frame& f);
void saveYUZ(Individual& w, const Individual::Frame& f);
void loadJOW(Individual& w, const Individual::Frame& f);
void saveJOW(Individual& w, const Individual::Frame& f);
void loadZUV(Individual& w, const Individual::Frame& f);
void saveZUV(Individual& w, const Individual::Frame& f);
void loadXAJ(Individual& w, const Individual::Frame& f);
void saveXAJ(Individual& w, const Individual::Frame& f);
void loadXIQ(Individual& w, const Individual::Frame& f);
void saveXIQ(Individual& w, const Individual::Frame& f);
void loadZIT(Individual& w, const Individual::Frame& f);
void saveZIT(Individual& w, const Individual::Frame& f);
void loadSport(Individual& w, const Individual::Frame& f);
void saveSport(Individual& w, const Individual::Frame& f);

}  // namespace orv::windows::individual
