// "Pola i maszyny - zestawienie" as it looks: "Wyznacz" and the check boxes placed from the right
// edge at every width, the program's appearance change reaching the pivot's headers and the run's
// boxes, and the caption double click toggling between docked and the window's own place.
#include "agriculture/ui/EV_RolnZestawienie.h"
#include "agriculture/ui/Qarn_cxDM.h"
#include "core/Oglowny.h"
#include "reporting/ui/pivot/PivotView.h"
#include "shell/ui/OGlowneVL.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QImage>
#include <QMouseEvent>
#include <QPushButton>

#include <memory>

namespace {

// The main window (docking under it, its appearance broadcast), the farm styles and the window
// with one computed stay in its pivot.
struct PmwOkno
{
    velmo::test::TempProgramFolder dir;
    velmo::test::ScopedScriptedUi ui;
    Toglowny g;
    std::unique_ptr<TOOGlowneVL> glowne;
    std::unique_ptr<TOQarn_cxDM> style;
    std::unique_ptr<TOQarn_EV_RolnZestawienie> w;

    explicit PmwOkno(bool bezCache = false)
    {
        g.OpcjeZaaw.setBrakCacheEV(bezCache);
        glowne = std::make_unique<TOOGlowneVL>();
        glowne->creationHandler();
        glowne->BezLogowania();
        glowne->PokazJakPoStarcie();
        glowne->show();
        glowne->setGeometry(QRect(20, 0, 1300, 168));
        if (!OQarn_cxDM)
            style = std::make_unique<TOQarn_cxDM>();
        w = std::make_unique<TOQarn_EV_RolnZestawienie>();
        w->UstawPojazdy({7});
        w->Pojazdy()[0]->Nazwa = QStringLiteral("Ursus C-360");
        auto s = std::make_unique<TRekRolObszary>();
        s->Przyrzad = QStringLiteral("Pług");
        s->Obszar = QStringLiteral("Pole A");
        s->Kierowca = QStringLiteral("Brak kierowcy");
        s->Start = 46000.25;
        s->Czas = 0.1;
        s->Dyst = 12.5;
        s->Policzone = 1;
        w->Pojazdy()[0]->Pobyty.push_back(std::move(s));
        w->WypelnijPivot();
        w->show();
        QApplication::processEvents();
    }
    ~PmwOkno()
    {
        w.reset();
        glowne.reset();
    }

    int lewa(const QWidget *c) const { return c->mapTo(w.get(), QPoint(0, 0)).x(); }
    int gora(const QWidget *c) const { return c->mapTo(w.get(), QPoint(0, 0)).y(); }

    // The dark pixels of the data captions' header line: more of them when drawn bold.
    int ciemneWNaglowku() const
    {
        velmo::pivot::PivotView *v = w->Siatka();
        const QImage obraz = v->viewport()->grab().toImage();
        const QRect r = v->columnHeaderRect(0, v->headerLevels() - 1);
        int n = 0;
        for (int y = r.top(); y <= r.bottom(); ++y)
            for (int x = r.left(); x <= r.right(); ++x)
                n += qGray(obraz.pixel(x, y)) < 110 ? 1 : 0;
        return n;
    }
};

void pmwDwuklik(QWidget &w)
{
    QMouseEvent click(QEvent::NonClientAreaMouseButtonDblClick, QPointF(5, -5), QPointF(305, 195),
                      Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&w, &click);
}

// Expects "Wyznacz" 5 pixels from the right edge and, under it, the visible ones of "Z serwera",
// "Przelicz" and "Ignoruj braki" from right to left, the first at width - "Wyznacz" - 7.
void pmwSprawdzUlozenie(const PmwOkno &o, const char *przypadek)
{
    TOQarn_EV_RolnZestawienie &w = *o.w;
    const int szer = w.width();
    const int bw = w.bWyznacz->width();
    EXPECT_EQ(o.lewa(w.bWyznacz), szer - 5 - bw) << przypadek;
    int x = szer - bw - 7;
    bool pierwsze = true;
    for (QCheckBox *c : {w.cbPominCache, w.cbPrzelicz, w.cbIgnorujBraki}) {
        if (c->isHidden())
            continue;
        if (!pierwsze)
            x -= c->width() + 5;
        pierwsze = false;
        EXPECT_EQ(o.lewa(c), x) << przypadek << ' ' << c->text().toStdString();
        EXPECT_EQ(c->size(), c->sizeHint()) << przypadek;
        // on the line under the button, all on one line
        EXPECT_GE(o.gora(c), o.gora(w.bWyznacz) + w.bWyznacz->height()) << przypadek;
        EXPECT_EQ(o.gora(c), o.gora(w.cbPrzelicz)) << przypadek;
    }
    // the laid-out row keeps clear of the button
    EXPECT_LT(o.lewa(w.OpcjeBtn) + w.OpcjeBtn->width(), o.lewa(w.bWyznacz)) << przypadek;
}

} // namespace

TEST(FarmSummaryLook, CheckBoxesPlacedFromTheRightEdgeAtEveryWidth)
{
    struct Przypadek
    {
        bool bezCache;
        int szerokosci[3];
    };
    const Przypadek przypadki[] = {{false, {1240, 1600, 1180}}, {true, {1920, 1200, 1400}}};
    for (const Przypadek &p : przypadki) {
        PmwOkno o(p.bezCache);
        EXPECT_EQ(o.w->cbPominCache->isHidden(), p.bezCache);
        EXPECT_EQ(o.w->cbPominCache->isEnabled(), !p.bezCache);
        for (int s : p.szerokosci) {
            o.w->resize(s, 600);
            QApplication::processEvents();
            ASSERT_EQ(o.w->width(), s);
            const std::string przypadek
                    = std::to_string(s) + (p.bezCache ? " bez cache" : " z cache");
            pmwSprawdzUlozenie(o, przypadek.c_str());
        }
    }
}

TEST(FarmSummaryLook, AppearanceChangeReachesThePivotHeadersAndTheBoxes)
{
    PmwOkno o;
    TOQarn_EV_RolnZestawienie &w = *o.w;
    o.w->resize(1240, 600);
    QApplication::processEvents();
    const TStylRolniczy przed = OQarn_cxDM->Styl(QStringLiteral("cxPivotBelka"));
    EXPECT_FALSE(przed.czcionka.bold()) << "bold titles are off";
    EXPECT_EQ(w.Siatka()->headerFont(), przed.czcionka);
    const int ciemnePrzed = o.ciemneWNaglowku();

    // bold titles on, metadata cache off: the pivot's headers bold, "Przelicz" unticked, "Z
    // serwera" unticked, disabled and hidden, the boxes laid out again without it
    o.g.Config2Cfg.TytulyBold = true;
    o.g.OpcjeZaaw.setBrakCacheEV(true);
    w.cbPrzelicz->setChecked(true);
    w.cbPominCache->setChecked(true);
    o.glowne->PowiadomOknaNawigacji();
    const TStylRolniczy po = OQarn_cxDM->Styl(QStringLiteral("cxPivotBelka"));
    EXPECT_TRUE(po.czcionka.bold());
    EXPECT_EQ(po.czcionka.pixelSize(), 11);
    EXPECT_EQ(po.czcionka.family(), przed.czcionka.family());
    EXPECT_EQ(w.Siatka()->headerFont(), po.czcionka);
    EXPECT_GT(o.ciemneWNaglowku(), ciemnePrzed) << "the captions are drawn bold";
    EXPECT_FALSE(w.cbPrzelicz->isChecked());
    EXPECT_FALSE(w.cbPominCache->isChecked());
    EXPECT_FALSE(w.cbPominCache->isEnabled());
    EXPECT_TRUE(w.cbPominCache->isHidden());
    pmwSprawdzUlozenie(o, "bez cache");

    // the page headers' font style comes along; bold titles off take the bold away again and
    // the cache back brings "Z serwera" back in front
    QFont kursywa = OQarn_cxDM->Styl(QStringLiteral("cxPosOgDataHeader")).czcionka;
    kursywa.setItalic(true);
    OQarn_cxDM->UstawStylCzcionki(QStringLiteral("cxPosOgDataHeader"), kursywa, true);
    o.g.Config2Cfg.TytulyBold = false;
    o.g.OpcjeZaaw.setBrakCacheEV(false);
    o.glowne->PowiadomOknaNawigacji();
    const TStylRolniczy znow = OQarn_cxDM->Styl(QStringLiteral("cxPivotBelka"));
    EXPECT_FALSE(znow.czcionka.bold());
    EXPECT_TRUE(znow.czcionka.italic());
    EXPECT_EQ(w.Siatka()->headerFont(), znow.czcionka);
    EXPECT_TRUE(w.cbPominCache->isEnabled());
    EXPECT_FALSE(w.cbPominCache->isHidden());
    pmwSprawdzUlozenie(o, "z cache");
    OQarn_cxDM->UstawStylCzcionki(QStringLiteral("cxPosOgDataHeader"), QFont(), false);
    OQarn_cxDM->UstawStylCzcionki(QStringLiteral("cxPivotBelka"), QFont(), false);
}

TEST(FarmSummaryLook, CaptionDoubleClickTogglesBetweenDockedAndTheWindowsOwnPlace)
{
    PmwOkno o;
    TOQarn_EV_RolnZestawienie &w = *o.w;
    const QRect wlasne(160, 240, 1200, 420);
    w.setGeometry(wlasne);
    QApplication::processEvents();
    const QRect glowne = o.glowne->frameGeometry();
    const auto ramka = [&w] {
        return w.geometry().marginsAdded(velmo::frameMarginsOf(&w));
    };

    pmwDwuklik(w);
    EXPECT_EQ(ramka().top(), glowne.bottom() + 1) << "the first docks under the main window";
    EXPECT_EQ(ramka().left(), glowne.left());
    EXPECT_EQ(ramka().width(), glowne.width());
    const QRect zadokowane = w.geometry();
    pmwDwuklik(w);
    EXPECT_EQ(w.geometry(), wlasne) << "the second puts it back";
    pmwDwuklik(w);
    EXPECT_EQ(w.geometry(), zadokowane) << "the third docks again";
    pmwDwuklik(w);
    EXPECT_EQ(w.geometry(), wlasne);
}
