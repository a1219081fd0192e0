/*
 * Registers the operator windows in the window gallery, all built from one shared sample. The
 * sample holds the gallery engine's mobile table, two [MJT] lines and the engine's [EXT] list with
 * a gateway assigned to its first line. Each factory builds a fresh window, while the sample is
 * created once, on first use.
 */
#include "ui/options/operatorsgallery.h"

#include "engine/tarificator.h"
#include "engine/tarificatormobile.h"
#include "tariffs/mobileediting.h"
#include "ui/common/gallerysample.h"
#include "ui/common/windowgallery.h"
#include "ui/options/gatewaydialog.h"
#include "ui/options/internationaltariffdialog.h"
#include "ui/options/newoperatordialog.h"
#include "ui/options/operatornetworksdialog.h"
#include "ui/options/operatorsdialog.h"
#include "ui/options/operatortariffdialog.h"

namespace zunda::ui {

namespace {

TTarificator& engine() { return GallerySample::instance().engine(); }

// The sample's operators with the international tariffs and the gateway a hotel sets up.
const OperatorsEdit& sampleEdit() {
  // The static local runs its initializer once, so every factory reads the same data.
  static OperatorsEdit e = [] {
    OperatorsEdit s{engine().mobile().table(), {"2,12.50;9.80,49;43;41", "2,18.00;15.00,USA;CAN"}, engine().data().EXT};
    if (!s.ext.empty()) {
      // The line id is the first [EXT] entry's text before '='. Without an '=', find returns npos
      // and the whole entry is taken.
      std::string id = s.ext.front().substr(0, s.ext.front().find('='));
      assignGateway(s.ext, id, "T-Mobile", true, false);
    }
    return s;
  }();
  return e;
}

}  // namespace

void registerOperatorWindows() {
  // No countries are passed here; the international tariff window below gets its own list from the
  // engine.
  registerGalleryWindow([] { return new OperatorsDialog(sampleEdit(), GallerySample::instance().folder(), {}); });
  registerGalleryWindow([] {
    return new NewOperatorDialog(sampleEdit().table, operatorPatterns(sampleEdit().table, GallerySample::instance().folder()));
  });
  registerGalleryWindow([] { return new OperatorTariffDialog(sampleEdit().table[1], sampleEdit().table.names()); });
  registerGalleryWindow([] {
    // A copy of operator slot 1 gets a local network list and a quantum, so the networks window
    // shows filled fields.
    TMobileOperator op = sampleEdit().table[1];
    op.setLocalNetworks("2,5");
    op.setListQuantum(TMobileOperator::List::LocalNetworks, 60);
    return new OperatorNetworksDialog(op, op.selectedProgram());
  });
  registerGalleryWindow([] {
    return new InternationalTariffDialog(2, sampleEdit().table[1].name(), sampleEdit().mjt,
                                         engine().tables().worldListForMobileDialog(), 60, 0);
  });
  registerGalleryWindow([] {
    std::vector<std::string> names;
    for (const auto& n : sampleEdit().table.names())
      if (!n.empty()) names.push_back(n);
    return new GatewayDialog(sampleEdit().ext, names, "T-Mobile");
  });
}

}  // namespace zunda::ui
