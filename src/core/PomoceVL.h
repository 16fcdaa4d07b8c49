#pragma once

#include "core/StartupSequence.h"
#include "core/TColor.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QImage>
#include <QObject>
#include <QRect>
#include <QString>

#include <array>
#include <atomic>
#include <cstdint>
#include <vector>

class QPainter;

// Language texts, window colours, gradient painting and the menu highlight time: what the
// language-text module TOPomoceVL shares with every window.
namespace PomoceVL {

// --- language texts ------------------------------------------------------------------------------
// A language file "lang/<name>" holds lines key="text" in code page 1250. Keys and texts are kept
// as bytes of that code page because their capacities count bytes.
inline constexpr int kDlugoscKlucza = 20;
inline constexpr int kDlugoscTekstu = 80;

struct TRekTekstJezykowy
{
    QByteArray Klucz; // at most 20 bytes
    QByteArray Tekst; // at most 80 bytes
};

// A dictionary of one language file: entries sorted by key in unsigned byte order.
struct Slownik
{
    std::vector<TRekTekstJezykowy> wpisy;
};

// Reads one line: the key is everything before the first "=" (nothing trimmed), the text what
// stands between the first two double quotes after it; false for a line without "=" or with fewer
// than two quotes after it. Key and text are cut to their capacities.
bool CzytajLinieJezykowa(QByteArrayView line, TRekTekstJezykowy &entry);
// Fills a dictionary from the bytes of a language file (replacing what it held) and sorts it.
void SlownikZTekstu(Slownik &slownik, const QByteArray &text);
// Where a language file is: "<program folder>lang/<name>" when it exists there, else the one beside
// the executable (the build installs the shipped files there).
QString SciezkaPlikuJezykowego(const QString &fileName);

void SlownikUtworz(Slownik &slownik);
// Empties the dictionary and loads "lang/<fileName>" into it; a missing or unreadable file leaves
// it empty without a message.
void SlownikWczytaj(Slownik &slownik, const QString &fileName);
// The text of a key (cut to 20 bytes first, then matched exactly); empty when absent.
QString SlownikTekst(const Slownik &slownik, const QString &key);
void SlownikWyczysc(Slownik &slownik);
void SlownikZwolnij(Slownik &slownik);

// The text of a key of the shared dictionary "lang/globalne.txt"; empty before TOPomoceVL exists.
QString TekstGlobalny(const QString &key);
// The same two lookups with the window's own text (UTF-8) when the dictionary has none.
QString SlownikTekstLub(const Slownik &slownik, const char *key, const char *fallback);
QString TekstGlobalnyLub(const char *key, const char *fallback);

// The names of engine types 1..3 (at most 40 bytes each), copied from the shared dictionary.
inline std::array<QString, 3> TypySilnika;
// The name of an engine type; empty outside 1..3.
QString TypSilnika(int typ);

// --- window colours ------------------------------------------------------------------------------
inline velmo::TColor KolorOknoA1 = velmo::kolorRGB(255, 255, 255);
inline velmo::TColor KolorOknoA2 = velmo::kolorRGB(121, 121, 255);
inline velmo::TColor KolorOknoB1 = velmo::kolorRGB(255, 255, 255);
inline velmo::TColor KolorOknoB2 = velmo::kolorRGB(220, 220, 255);
inline velmo::TColor KolorMenuA = velmo::kolorRGB(255, 251, 245);
inline velmo::TColor KolorMenuB = velmo::kolorRGB(231, 239, 246);

// The colour of a value text of "kolory.cfg": "r,g,b" in decimal; a missing part or one that
// cannot be read is 255 ("10,20" is RGB(10,255,20), "10" RGB(255,255,10), "" white); each part
// keeps its low 8 bits.
velmo::TColor KolorZTekstu(QByteArrayView text);
struct KoloryOkien
{
    velmo::TColor A1, A2, B1, B2;
};
// The four window colours from the bytes of "kolory.cfg" (defaults for keys it does not hold).
KoloryOkien KoloryZPliku(const QByteArray &text);
// Reads "<program folder>kolory.cfg" into KolorOknoA1..B2 (defaults without the file) and sets the
// two fixed menu colours.
void WczytajKolory();

// --- gradients -----------------------------------------------------------------------------------
// Kind 0 runs from the left edge (start) to the right, kind 1 from the top to the bottom, kind 2
// takes the mean of both fractions at every pixel. Channel c of pixel (x, y) of a w x h rectangle
// is start + (end - start) * f, f = x / w, y / h or (x / w + y / h) / 2, in integer arithmetic.
enum RodzajGradientu { GradientOdLewej = 0, GradientOdGory = 1, GradientUkosny = 2 };
QImage ObrazGradientu(QSize size, velmo::TColor start, velmo::TColor end, int kind);
void RysujGradient(QPainter &painter, const QRect &rect, velmo::TColor start, velmo::TColor end,
                   int kind);

// --- menus ---------------------------------------------------------------------------------------
// The tick at which the menu painter last drew a selected item (0 before the first one).
inline std::atomic<std::uint32_t> CzasPodswietleniaMenu{0};
void ZapiszPodswietlenieMenu();

// --- the timed message window --------------------------------------------------------------------
// The window TOKomunikatCzasowy registers itself here (it lives with the windows).
class OknoKomunikatuCzasowego
{
public:
    virtual ~OknoKomunikatuCzasowego() = default;
    virtual void PokazKomunikat(const QString &linia1, const QString &linia2, velmo::TColor kolor,
                                int sekundy, const QString &przycisk)
            = 0;
};
void UstawOknoKomunikatuCzasowego(OknoKomunikatuCzasowego *okno); // not owned; nullptr removes
OknoKomunikatuCzasowego *OknoKomunikatu();

} // namespace PomoceVL

// The language-text data module, second object of the start-up list: the shared dictionary and the
// texts copied out of it, the window colours, gradient painting, the timed message and the menu
// highlight time. Everything here runs on the GUI thread; lookups in the shared dictionary may come
// from any thread (it never changes after creation).
class TOPomoceVL : public QObject, public velmo::StartupObject
{
    Q_OBJECT
public:
    explicit TOPomoceVL(QObject *parent = nullptr);
    ~TOPomoceVL() override;

    // DataModuleCreate: the colours of kolory.cfg, then the shared dictionary.
    void creationHandler() override;

    PomoceVL::Slownik SlownikGlobalny;
    QString TekstUwaga;
    QString TekstWejscie;
    QString TekstStacyjka;

    void Gradient(QPainter &painter, const QRect &rect, velmo::TColor start, velmo::TColor end,
                  int kind);
    void GradientPoziomy(QPainter &painter, const QRect &rect, velmo::TColor start,
                         velmo::TColor end);
    void GradientPionowy(QPainter &painter, const QRect &rect, velmo::TColor start,
                         velmo::TColor end);

    // Fills the timed message window and shows it without waiting; it closes itself after about
    // `sekundy` + 1 seconds.
    void PokazKomunikatCzasowy(const QString &linia1, const QString &linia2, velmo::TColor kolor,
                               int sekundy, const QString &przycisk);

    // True when a selected menu item was drawn less than `ms` milliseconds ago; false for a
    // negative argument and before any was drawn.
    bool MenuNiedawnoAktywne(int ms) const;
    bool MenuPodswietlonyNiedawno(int ms) const { return MenuNiedawnoAktywne(ms); }
};

extern TOPomoceVL *OPomoceVL;
