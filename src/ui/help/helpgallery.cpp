/*
 * Registers the help windows in the window gallery: the guide once for each page, the tips dialog,
 * and the help window at four pages or sections. Each registration keeps a factory lambda that
 * builds a new window whenever the gallery asks for one.
 */
#include "ui/help/helpgallery.h"

#include "ui/common/windowgallery.h"
#include "ui/help/guidedialog.h"
#include "ui/help/helpwindow.h"
#include "ui/help/tipsdialog.h"

namespace zunda::ui {

void registerHelpWindows() {
  // The guide on each of its pages.
  static const char* pages[] = {"vitejte", "seznamy", "data", "filtr", "zpracovani"};
  // `pages` holds five names, one for each of the kPages guide pages, and pages[i] names page i.
  for (int i = 0; i < GuideDialog::kPages; ++i)
    registerGalleryWindow(
        [i] {
          // An empty GuideActions makes every button in the shown guide do nothing.
          auto* d = new GuideDialog({});
          d->setPage(i);
          return d;
        },
        QString::fromLatin1(pages[i]));
  registerGalleryWindow([] { return new TipsDialog(builtinTips(), 0, false); });
  static const char* helpPages[][2] = {{"navod", "navod.html"},
                                       {"tisk", "navod.html#tisk"},
                                       {"instalace", "instalace.html"},
                                       {"zmeny", "zmeny.html"}};
  for (const auto& page : helpPages)
    registerGalleryWindow(
        [file = QString::fromLatin1(page[1])] {
          auto* w = new HelpWindow;
          w->resize(760, 560);
          w->showPage(file);
          return w;
        },
        QString::fromLatin1(page[0]));
}

}  // namespace zunda::ui
