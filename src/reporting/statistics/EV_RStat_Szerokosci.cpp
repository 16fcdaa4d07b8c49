/*
 * Fits the column widths of a grid to its texts. Dopasuj asks the cell function for the cells
 * column by column, takes the measurer for the cell's font size and boldness, and keeps the widest
 * result of each column. The measurers live for one call and serve all its columns, so an advance
 * stored for one cell is reused by later cells in the same font.
 */
#include "reporting/statistics/EV_RStat_Szerokosci.h"

#include "reporting/output/PomoceEVSiatki.h"

#include <QFontMetrics>

#include <array>
#include <cmath>
#include <map>
#include <memory>

namespace EV_RStat_Szerokosci {

namespace {

// The advances of one font, filled as characters come.
class Miary
{
public:
    explicit Miary(const QFont &f)
        : m_fm(f)
    {
        // -1 marks an advance not looked up yet; 0 could not, as a character may have no width.
        // The index is the UTF-16 code: "ł" (0x142) is kept, while codes from 0x250 up are looked
        // up again each time.
        m_znaki.fill(-1);
    }
    // fractional advances summed, then rounded up: whole-pixel advances would lose a few pixels
    // over a long text and cut its end
    int szerokosc(const QString &linia)
    {
        qreal w = 0;
        for (const QChar c : linia) {
            const char16_t u = c.unicode();
            if (u < m_znaki.size()) {
                qreal &a = m_znaki[u];
                if (a < 0)
                    a = m_fm.horizontalAdvance(c);
                w += a;
            } else {
                w += m_fm.horizontalAdvance(c);
            }
        }
        return int(std::ceil(w));
    }

private:
    QFontMetricsF m_fm;
    std::array<qreal, 0x250> m_znaki{};
};

} // namespace

std::vector<int> Dopasuj(const TFunkcjaKomorki &komorka, int kolumny, int wiersze,
                         const QFont &czcionka, bool tytulyPogrubione)
{
    // A negative column count gives an empty result instead of turning into a huge size.
    std::vector<int> wynik(std::size_t(std::max(kolumny, 0)), 20);
    if (!komorka)
        return wynik;
    std::map<std::pair<int, bool>, std::unique_ptr<Miary>> miary;
    const auto miaraDla = [&](int rozmiar, bool pogrubiona) -> Miary & {
        auto &m = miary[{rozmiar, pogrubiona}];
        if (!m)
            m = std::make_unique<Miary>(PomoceEV::CzcionkaRozmiaru(czcionka, rozmiar, pogrubiona));
        return *m;
    };
    for (int c = 0; c < kolumny; ++c) {
        int najszersza = 0;
        for (int r = 0; r < wiersze; ++r) {
            // A new cell each time, so no text carries over from the cell before when the function
            // sets nothing.
            TKomorkaDruku k;
            komorka(c, r, k);
            if (k.Tekst.isEmpty())
                continue;
            Miary &m = miaraDla(k.Rozmiar, r == 0 && tytulyPogrubione);
            // most cells hold one line: measured as they are, without splitting
            if (!k.Tekst.contains(u'|') && !k.Tekst.contains(u'\n') && !k.Tekst.contains(u'\r')) {
                najszersza = std::max(najszersza, m.szerokosc(k.Tekst));
                continue;
            }
            std::array<QString, 4> czesci;
            const int n
                    = PomoceEV::PodzielNaCzteryLinie(PomoceEV::NajdluzszaLinia(k.Tekst), czesci);
            for (int i = 0; i < n; ++i)
                najszersza = std::max(najszersza, m.szerokosc(czesci[std::size_t(i)]));
        }
        // A widest text of 37 gives 47; one of 5 gives 15, which is raised to 20.
        wynik[std::size_t(c)] = std::max(najszersza + 10, 20);
    }
    return wynik;
}

} // namespace EV_RStat_Szerokosci
