/*
 * Builds the list of pages and folders for the Talk Group tab and passes it to the general tab
 * container. Each entry pairs a type number and caption with a way to construct its page, and the
 * multigroup and UDSL pages also get a fixed index.
 */
#include "pages/talkgroup/TalkGroupTabContainer.h"

#include "model/TabIndex.h"
#include "pages/talkgroup/TalkGroupPages.h"

namespace {

// Ties a folder entry to the pages under it, which carry the same number.
constexpr int kMultigroupFolder = 2;
constexpr int kUdslFolder = 9;

constexpr const char* kMultigroupCaptions[] = {"Multigroup 0", "Multigroup 1", "Multigroup 2",
                                               "Multigroup 3"};
constexpr const char* kUdslCaptions[] = {"UDSL 1", "UDSL 2", "UDSL 3", "UDSL 4", "UDSL 5",
                                         "UDSL 6", "UDSL 7", "UDSL 8", "UDSL 9", "UDSL 10"};

// A page of one multigroup or UDSL, constructed with its index.
template <class Page>
CPageEntry IndexedEntry(int type, const char* caption, int folder, int index) {
  // The index is captured by value because the page is constructed later, after the loop in Pages
  // has ended.
  return {type, caption, folder, false, Page::kDialogId, [index](CPageHost& host, int) {
            return std::make_unique<Page>(host, index);
          }};
}

}  // namespace

// Pages() runs before the base class is constructed, so it must not use the object's state.
CTalkGroupTabContainer::CTalkGroupTabContainer(CPageHost& host, QWidget* parent)
    : CTabContainer({kTalkGroupTab, kDialogId}, Pages(), host, parent) {}

std::vector<CPageEntry> CTalkGroupTabContainer::Pages() {
  std::vector<CPageEntry> pages = {
      SteppingPageEntry<CParaTalkGroup>(1, "Talk Group Parameters"),
      PageEntry<CParaTGFolders>(20, "Talk Group Folders"),
      FolderEntry(kMultigroupFolder, "Multigroup Definitions"),
  };
  for (int group = 0; group < 4; ++group)
    pages.push_back(IndexedEntry<CParaTalkMulti>(3 + group, kMultigroupCaptions[group],
                                                 kMultigroupFolder, group));
  pages.push_back(FolderEntry(kUdslFolder, "UDSL Definitions"));
  // Indexes count from 0 but captions from 1: index 9 has type 19 and reads "UDSL 10". Types 10 to
  // 19 stay clear of the others.
  for (int udsl = 0; udsl < 10; ++udsl)
    pages.push_back(IndexedEntry<CParaTalkUDSL>(10 + udsl, kUdslCaptions[udsl], kUdslFolder, udsl));
  pages.push_back(PageEntry<CParaTalkPgsPriority>(7, "PGS Priority for CoUs"));
  pages.push_back(PageEntry<CParaTalkGlobal>(8, "Global TG Parameters"));
  return pages;
}
