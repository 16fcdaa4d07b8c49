// One screen of the operation report's details grid (40 rows, 21 columns) drawn from the rich
// cells, against drawing only the first text of the same cells plainly on their background.
// Target: the ratio stays within 3.
#include "Application.h"
#include "CpuRatio.h"

#include "reporting/operation/EV_ROgol_RysowanieSzczegolow.h"
#include "reporting/operation/EV_ROgol_Szczegoly.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace {

namespace K = RodzajWiersza;
namespace S = EV_ROgol_Szczegoly;
namespace D = EV_ROgol_RysowanieSzczegolow;

// Paints the same 40 rows of generated detail cells twice into one image, once through the rich
// cell path and once with bare fills and texts, and hands both passes to velmo::bench::ratio.
// Screen owns the rows and the cell context that both passes read, so neither side pays for
// building them. The rich pass fills a cell description and then draws it, while the plain one
// asks for a simple cell and paints it directly. The application must be set up first, because
// fonts and text drawing need it.
constexpr int kWiersze = 40;
constexpr int kSzerokosc = 100;

struct Screen
{
    Screen()
    {
        const int kinds[] = {K::Jazda,          K::Postoj,         K::Tankowanie, K::BrakDanych,
                             K::WjazdDoObszaru, K::WejscieAktywne, K::Kodowane,   K::Pomiar};
        for (int i = 0; i < kWiersze; ++i) {
            auto w = std::make_unique<TRekWierszSzczegolow>();
            // Eight kinds over 40 rows put five rows of each kind on the screen; row 9, for
            // example, takes kinds[1], Postoj.
            w->Rodzaj = kinds[i % 8];
            w->Czas = 45000 + i / 60.0;
            // Times count in days: rows start 24 minutes apart and last 30, so neighbours overlap
            // by 6 minutes.
            w->CzasKonca = w->Czas + 1 / 48.0;
            w->UstawDystans2(12000 + i);
            w->UstawVSrednia(40);
            w->UstawVMax(80);
            w->UstawNazwaObszaru(QStringLiteral("Baza Łódź"));
            w->UstawTekstWejscia(QStringLiteral("Pompa"));
            w->UstawNazwaZdarzenia(QStringLiteral("Alarm"));
            w->UstawTekstZdarzenia(QStringLiteral("Drzwi otwarte"));
            w->UstawObszarWMocy(1, {12, velmo::kolorRGB(40, 50, 60)});
            w->Lokalizacja = QStringLiteral("Łódź, Piotrkowska 1");
            rows.push_back(std::move(w));
        }
        for (auto &w : rows)
            w->WierszJazdy = rows.front().get();
        // The context keeps the address of this object's own member, so a Screen has to stay where
        // it was built.
        k.Nazwy = &names;
    }
    std::vector<std::unique_ptr<TRekWierszSzczegolow>> rows;
    NazwyWierszySzczegolow names;
    S::TKontekstKomorek k;
};

void BM_DetailsScreenPaintRatio(benchmark::State &state)
{
    if (!velmo::bench::application(state, false))
        return;
    Screen s;
    QImage image(kSzerokosc * S::LiczbaKolumn, S::kWysokoscWiersza * kWiersze,
                 QImage::Format_RGB32);
    const QFont font = QGuiApplication::font();
    velmo::bench::ratio(
            state,
            [&] {
                // The painter lives for one pass only, since an image accepts a single active
                // painter at a time.
                QPainter p(&image);
                for (int r = 0; r < kWiersze; ++r)
                    for (int c = 0; c < S::LiczbaKolumn; ++c) {
                        // A new cell for every position, so nothing carries over from the previous
                        // one.
                        TRekDrukZaawWysw cell;
                        S::KomorkaSzczegolow(c, s.rows[size_t(r)].get(), false, s.k, kSzerokosc,
                                             cell);
                        D::TStanKomorki st;
                        st.Kolumna = c;
                        st.Wiersz = s.rows[size_t(r)].get();
                        D::RysujKomorke(p,
                                        QRect(c * kSzerokosc, r * S::kWysokoscWiersza, kSzerokosc,
                                              S::kWysokoscWiersza),
                                        cell, st, font);
                    }
            },
            [&] {
                QPainter p(&image);
                p.setFont(font);
                for (int r = 0; r < kWiersze; ++r)
                    for (int c = 0; c < S::LiczbaKolumn; ++c) {
                        const S::TKomorka cell = S::Komorka(c, *s.rows[size_t(r)], s.k);
                        const QRect rect(c * kSzerokosc, r * S::kWysokoscWiersza, kSzerokosc,
                                         S::kWysokoscWiersza);
                        p.fillRect(rect, velmo::toQColor(cell.Tlo));
                        // Keeps what stands before the first '|': "a|b" draws "a", and a text
                        // without the sign is drawn whole.
                        p.drawText(rect, Qt::AlignLeft | Qt::AlignVCenter,
                                   cell.Tekst.section(u'|', 0, 0));
                    }
            });
}
BENCHMARK(BM_DetailsScreenPaintRatio)->Unit(benchmark::kMillisecond);

} // namespace
