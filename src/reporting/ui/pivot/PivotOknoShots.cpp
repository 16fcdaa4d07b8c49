// The pivot tables window over a small fleet's week: the vehicles and countries in the rows, the
// days in the columns, every total shown.
#include "reporting/ui/pivot/PivotOknoShots.h"

#include "core/DateTime.h"
#include "events/PodsumowanieOgolne.h"
#include "platform/ui/Shots.h"
#include "reporting/pivot/EV_DataSource.h"
#include "reporting/pivot/PivotEngine.h"
#include "reporting/pivot/PivotModel.h"
#include "reporting/ui/pivot/EV_RaportStatystycznyNowy.h"
#include "reporting/ui/pivot/PivotFieldChooser.h"
#include "reporting/ui/pivot/PivotView.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QPrintPreviewDialog>

namespace velmo {

// named, not anonymous: the unity build joins this file with other shots
namespace tabele_przestawne_shots {

// Fills the window in three steps: invented rows into its source, field places and widths into its
// engine, then one rebuild of the model. The caller owns the window that comes back.
TOEV_RaportStatystycznyNowy *wypelnioneOkno()
{
    namespace DS = EV_DataSource;
    auto *w = new TOEV_RaportStatystycznyNowy();
    // The number counts days from 1899-12-30, so adding 2 gives the third day, the last one the
    // loops below fill.
    const TDateTime pierwszy = 46384; // Monday 2026-12-28
    w->UstawOkres(pierwszy, pierwszy + 2);
    w->ePojazd()->setText(QStringLiteral("Ilość wybranych: 4"));
    struct Pojazd
    {
        const char *nazwa;
        std::int32_t sn;
        std::vector<const char *> kraje;
    };
    const Pojazd pojazdy[] = {
            {"DW 4521K Scania R450", 4521, {"Polska", "Niemcy"}},
            {"PO 7Z113 Volvo FH", 7113, {"Polska"}},
            {"WX 1234 MAN TGX", 1234, {"Polska", "Czechy"}},
            {"KR 88E02 DAF XF", 8802, {"Polska"}},
    };
    TRekEV_PodsumowanieOgolne s;
    EVObliczenia::ZerujPodsumowanie(s);
    int n = 0;
    // Two of the four vehicles have two countries, so the loops add 6 rows a day and 18 in all.
    for (const Pojazd &p : pojazdy) {
        for (int d = 0; d < 3; ++d) {
            for (std::size_t k = 0; k < p.kraje.size(); ++k) {
                // The figures come from this running number, so they vary from row to row and are
                // the same on each run. For n = 1, jazda is 16133, Dystans 16133 * 20 = 322660 and
                // Zuzycie 322.66 * 0.29, about 93.57.
                ++n;
                TDaySummaryExt &r
                        = w->Zrodlo().DodajWierszSumy(s, p.sn, std::int32_t(pierwszy) + d);
                r.Pojazd = QString::fromUtf8(p.nazwa);
                r.Kraj = QString::fromUtf8(p.kraje[k]);
                const int jazda = 14400 + (n * 1733) % 14000;
                r.CzasJazdy = jazda;
                // The remainder adds 0 to 7199 on top of the 3600, so Czas stays above CzasJazdy
                // in every row.
                r.Czas = jazda + 3600 + (n * 977) % 7200;
                r.Dystans = jazda * (19 + n % 5);
                r.Zuzycie = r.Dystans / 1000.0 * (0.28 + (n % 7) * 0.01);
                r.ZuzycieCAN = r.Zuzycie * 0.97;
                r.VMaks = 84 + n % 9;
                r.PrzekroczeniaV = n % 4;
            }
        }
    }
    velmo::pivot::PivotEngine &e = w->Silnik();
    e.moveField(DS::pData, velmo::pivot::Area::Column, 0);
    // The empty group is caught first and gets an empty caption, so its number is never turned
    // into a date.
    e.field(DS::pData).groupText = [](const velmo::pivot::GroupValue &v, const QString &) {
        return v.empty ? QString()
                       : velmo::toQDateTime(v.number).toString(QStringLiteral("yyyy-MM-dd"));
    };
    e.moveField(DS::pPrzekroczeniaV, velmo::pivot::Area::Data, 99);
    e.setFieldVisible(DS::pZuzycieCAN, false);
    e.setFieldVisible(DS::pSrednieCAN, false);
    e.setFieldVisible(DS::pVMaks, false);
    e.setFieldVisible(DS::pVSrednia, false);
    e.setFieldVisible(DS::pPrzekroczeniaV, false);
    e.setFieldVisible(DS::pCzas, false);
    e.setFieldVisible(DS::pSrednie, false);
    e.field(DS::pPojazd).width = 190;
    e.field(DS::pCzasJazdy).width = 112;
    // The calls above went to the engine, past the model, so the model is rebuilt once after the
    // last of them.
    w->Model()->rebuild();
    w->resize(1600, 540);
    return w;
}

} // namespace tabele_przestawne_shots

void registerPivotTablesWindowShots()
{
    registerShot(QStringLiteral("TOEV_RaportStatystycznyNowy"),
                 [] { return tabele_przestawne_shots::wypelnioneOkno(); });
    // the field chooser open at the window's right, as it stands at the work area's edge
    registerShot(QStringLiteral("TOEV_RaportStatystycznyNowy_WyborPol"), [] {
        auto *obok = new QWidget;
        obok->setWindowTitle(QStringLiteral("Tabele przestawne"));
        auto *uklad = new QHBoxLayout(obok);
        uklad->setContentsMargins(0, 0, 0, 0);
        uklad->setSpacing(2);
        // the window first: it goes first and lets the chooser go before the chooser does
        TOEV_RaportStatystycznyNowy *w = tabele_przestawne_shots::wypelnioneOkno();
        w->setParent(obok, Qt::Widget);
        w->setMinimumWidth(1180);
        velmo::pivot::PivotFieldChooser *wybor = w->WyborPol();
        wybor->setParent(obok, Qt::Widget);
        wybor->setFixedWidth(500);
        uklad->addWidget(w, 1);
        uklad->addWidget(wybor);
        // setParent hides a widget, and one hidden explicitly does not appear with its parent, so
        // the chooser is shown by its own call.
        wybor->show();
        // The chooser takes 500 and the spacing 2, which leaves 1188 for the window, above its
        // minimum of 1180.
        obok->resize(1690, 640);
        return obok;
    });
    // The return type is spelled out because the branches return nullptr and a QPrintPreviewDialog
    // *, from which no common type is deduced.
    registerShot(QStringLiteral("TOEV_RaportStatystycznyNowy_Podglad"), []() -> QWidget * {
        TOEV_RaportStatystycznyNowy *w = tabele_przestawne_shots::wypelnioneOkno();
        QPrintPreviewDialog *d = w->UtworzPodglad();
        // With no dialog there is nothing whose end could delete the window, so it is deleted
        // here.
        if (!d) {
            delete w;
            return nullptr;
        }
        d->resize(1000, 760);
        // the window lives as long as its preview
        QObject::connect(d, &QObject::destroyed, [w] { delete w; });
        return d;
    });
}

} // namespace velmo
