#pragma once
// Five daily orders of three vehicles for the report's tests, each with a second point marked as
// the target; a temporary program folder without a column file and the scripted user interface.
#include "core/DateTime.h"
#include "core/RoboczeDaty.h"
#include "planning/Zlec24_RaportHist.h"
#include "platform/ScriptedUiServices.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

namespace velmo::test::raporthist {

class RaportHistFixture : public ::testing::Test
{
protected:
    static constexpr TDateTime kDzien = 46091; // 2026-03-10

    static TDateTime dzien(int y, int m, int d)
    {
        TDateTime t = 0;
        velmo::tryEncodeDate(y, m, d, t);
        return t;
    }
    static QString tekst(TDateTime t) { return QString::fromLatin1(Robocze::DataTekst(t)); }
    static TDateTime godz(int h, int m = 0) { return kDzien + (h * 60 + m) / 1440.0; }

    // an order of two points; the second is marked as the target when `celDrugi`
    static Zlec24_RaportHist::TWiersz wiersz(const char *nz, const char *poj, const char *kier,
                                             const char *lad, TDateTime planowany,
                                             TDateTime przybycie, bool celDrugi = true)
    {
        Zlec24_RaportHist::TWiersz w;
        w.Stan.XID = 1;
        w.Stan.SN = 5;
        w.Stan.DT = kDzien;
        w.Stan.NZ = QString::fromUtf8(nz);
        w.Stan.POJ = QString::fromUtf8(poj);
        w.Stan.KIER = QString::fromUtf8(kier);
        w.Stan.LAD = QString::fromUtf8(lad);
        w.Stan.Punkty[0].OB = QStringLiteral("Magazyn");
        w.Stan.Punkty[0].TI = godz(6);
        w.Stan.Punkty[0].PB = godz(6, 5);
        w.Stan.Punkty[1].OB = QStringLiteral("Klient");
        w.Stan.Punkty[1].TI = planowany;
        w.Stan.Punkty[1].PB = przybycie;
        w.Stan.Punkty[1].P1 = celDrugi ? 1 : 0;
        PomoceEV::AnalizujStanZlecenia24(w.Stan, w.Analiza, godz(23));
        w.Cel = Zlec24_RaportHist::PunktDocelowy(w.Stan);
        return w;
    }
    // five orders of three vehicles, numbers not in the vehicles' order
    void piecZlecen()
    {
        std::vector<Zlec24_RaportHist::TWiersz> w;
        w.push_back(wiersz("00004/2026", "WB 2", "Nowak", "Palety", godz(10), godz(10, 5)));
        w.push_back(wiersz("00002/2026", "WA 1", "Kowalski", "Stal", godz(10), godz(9)));
        w.push_back(wiersz("00005/2026", "WB 2", "Nowak", "", godz(11), 0));
        w.push_back(wiersz("00001/2026", "WB 2", "Zieliński", "Palety", godz(12), godz(12, 30)));
        w.push_back(wiersz("00003/2026", "KR 3", "", "Stal", godz(9), godz(9, 1)));
        r.UstawWiersze(std::move(w));
    }
    QString kolumna(int id) const
    {
        QStringList t;
        for (int i = 1; i <= r.LiczbaPokazanych(); ++i)
            t << Zlec24_RaportHist::TekstKomorki(*r.WierszSiatki(i), id);
        return t.join(QLatin1Char(','));
    }
    QString numery() const { return kolumna(0); }

    velmo::test::TempProgramFolder folder; // no column file: the default order
    velmo::ScriptedUiServices ui;
    Zlec24_RaportHist::TZlec24RaportHist r;
    void SetUp() override { velmo::setUi(&ui); }
    void TearDown() override { velmo::setUi(nullptr); }
};

} // namespace velmo::test::raporthist
