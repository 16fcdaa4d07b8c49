#pragma once

#include "core/DateTime.h"
#include "tables/BXML_KomunikatyRQ1.h"

#include <QColor>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <cstdint>
#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

// How the terminal message panel shows one message in its conversation grid: the header, the
// sender, the text broken into lines at the width of the text column, the colours, the
// attachment count; and the cache of the broken lines, kept per column width so that a redraw
// measures nothing it measured before.
namespace KomRQ2 {

// The width of a text in pixels on the grid's canvas (QFontMetrics in the window, a fixed
// advance per character in tests).
using TMiara = std::function<int(QStringView)>;

inline constexpr int kWysokoscLinii = 16;
inline constexpr int kWysokoscStala = 26;
inline constexpr int kMarginesLinii = 10; // the lines break at the column width less this
inline constexpr double kDniRozmowy = 7;  // messages older than this stay out of a new tab

inline int WysokoscWiersza(int liczbaLinii)
{
    return kWysokoscLinii * liczbaLinii + kWysokoscStala;
}

// The text of a message once its tagged blocks are dealt with: inside the route block CR and "|"
// become blanks (the points stay on one line), the driver's status block goes with the one
// character behind it, every attachment element is removed and counted. A block whose closing
// tag is missing is left as it stands.
struct TTekstDoLinii
{
    QString Tekst;
    int LiczbaZalacznikow = 0;
};
TTekstDoLinii PrzygotujTekst(const QString &tr);

// Breaks the text into lines: LF skipped; CR or "|" ends a line; at a blank, the line (blank
// included) ends when it and the next word would be wider than `szerokosc`; a non-empty rest is
// the last line. Every word is measured once; a line and its next word are measured together
// only when the sum of their parts lies too close to the limit to tell.
QStringList PodzielNaLinie(QStringView tekst, int szerokosc, const TMiara &miara);

// "[" the message time as the program's date-and-time text "]".
QString Naglowek(TDateTime czas);

// A message as the grid draws it.
struct TWyglad
{
    QString Naglowek;
    QString Nadawca;
    QStringList Linie;
    QColor KolorNadawcy;
    QColor KolorTekstu;
    QColor Tlo;
    int LiczbaZalacznikow = 0;
};

// The text part of a message's look: lines and sender (what depends on the text, the direction
// and the width).
struct TLinieKomunikatu
{
    QString Nadawca;
    QStringList Linie;
    int LiczbaZalacznikow = 0;
};
TLinieKomunikatu FormatujLinie(const QString &tr, std::int32_t id, int szerokoscKolumny,
                               const TMiara &miara);
// The colours by direction and delivery state.
void UstawKolory(std::int32_t id, std::int32_t ws, TWyglad &w);
// The whole look at the width of the text column.
TWyglad Formatuj(const TRekBXML_KomRQ1 &k, int szerokoscKolumny, const TMiara &miara);

// The broken lines of the messages shown, per column width. A record's entry is made anew when
// its text or direction differs from the one it was made from; the entries of the few widths
// used last are kept (a window resized back and forth finds them again).
class TUkladRozmowy
{
public:
    static constexpr int kSzerokosci = 4;

    explicit TUkladRozmowy(TMiara miara = {})
        : m_miara(std::move(miara))
    {}
    void UstawMiare(TMiara miara);
    // The lines of the message at the width of the text column.
    const TLinieKomunikatu &Linie(const TRekBXML_KomRQ1 &k, int szerokoscKolumny);
    TWyglad Wyglad(const TRekBXML_KomRQ1 &k, int szerokoscKolumny);
    int Wysokosc(const TRekBXML_KomRQ1 &k, int szerokoscKolumny)
    {
        return WysokoscWiersza(int(Linie(k, szerokoscKolumny).Linie.size()));
    }
    // The records of the table are gone (reloaded, freed): every entry goes.
    void Wyczysc();
    int LiczbaFormatowan() const { return m_formatowania; }

private:
    struct TWpis
    {
        QString TR; // the text the entry was made from (shared with the record's)
        bool Gotowy = false;
        bool DoTerminala = true;
        TLinieKomunikatu Linie;
    };
    struct TSzerokosc
    {
        int Szerokosc = 0;
        std::unordered_map<const TRekBXML_KomRQ1 *, TWpis> Wpisy;
    };
    TSzerokosc &szerokosc(int w);
    TMiara m_miara;
    std::vector<std::unique_ptr<TSzerokosc>> m_szerokosci; // the last used first
    int m_formatowania = 0;
};

} // namespace KomRQ2
