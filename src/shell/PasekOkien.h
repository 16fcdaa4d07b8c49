#pragma once

#include <QObject>
#include <QPointer>
#include <QRect>
#include <QString>

#include <cstdint>
#include <vector>

// The window bar's list: one entry per registered window, in registration order. The main window
// draws the entries and their buttons; windows of every area register through it.
struct TWpisPaskaOkien
{
    std::uint8_t Uwaga = 0; // 1 = new content to look at: the slot blinks
    QPointer<QObject> Okno;
    QString Opis; // the button's caption
    int Rodzaj = 0;
    int Przelacznik = 0; // the blink toggle, flips on every repaint
    bool Wcisniety = false;
};

// The picture of a kind's button: the image list (1 ILMenu, 2 ILGuz1, 3 IlMenuN1, 0 none) and
// the index in it.
struct TObrazRodzaju
{
    int lista = 0;
    int indeks = -1;
};

class TPasekOkien
{
public:
    static constexpr int kSzerokoscSlotu = 90;
    static constexpr int kLiczbaSlotow = 21;

    // Registers a window; false (nothing changes) when it already has an entry.
    bool Dodaj(QObject *okno, const QString &opis, bool numerowany, int rodzaj);
    bool Usun(QObject *okno);
    void UstawUwage(QObject *okno, bool uwaga);
    void UstawOpis(QObject *okno, const QString &opis);
    // Entries whose window has gone are dropped.
    void UsunZamkniete();

    const std::vector<TWpisPaskaOkien> &Wpisy() const { return m_wpisy; }
    std::vector<TWpisPaskaOkien> &Wpisy() { return m_wpisy; }
    int Indeks(const QObject *okno) const;
    const TWpisPaskaOkien *Wpis(const QObject *okno) const;

    // The caption on the bar for a kind (the passed one for the kinds that keep theirs).
    static QString OpisRodzaju(int rodzaj, const QString &podany);
    static TObrazRodzaju ObrazRodzaju(int rodzaj);
    // Kinds hidden and shown together with the report windows.
    static bool RodzajRaportu(int rodzaj);
    // Kinds that count as a docked report for the polling pause.
    static bool RodzajDokowany(int rodzaj);
    // The F1 topic of a kind, empty when none.
    static QString TematPomocy(int rodzaj);

    // Mouse on the strip (coordinates of the page control): the slot under x, or -1; y must lie
    // from 1 to 19 and x strictly above the button x.
    static int SlotPodMysza(int x, int y, int buttonX);
    // The arrow under x: 0 left, 1 or more right, -1 none (x strictly between the two x values).
    static int StrzalkaPodMysza(int x, int y, int arrowX, int buttonX);
    // The status box's right text: "[port] " while rotating ports, "OK <s>s" once current events
    // answered (seconds capped at 99).
    static QString TekstPolaczenia(int port, bool answered, std::int64_t seconds);

    // The status box's two parts in the strip's coordinates (W the strip's width), given the
    // widths their texts need: at the right end, 25 pixels in, the status text's part left of the
    // connection's, each at least its design width (60 and 50) and wide enough for its text, so
    // that a long text (an import's table name) is never cut into the next part.
    struct TUkladStatusu
    {
        QRect Status, Polaczenie;
    };
    static TUkladStatusu UkladStatusu(int W, int szerokoscStatusu, int szerokoscPolaczenia);
    // Whether the window slot starting at x0 is drawn: it ends left of the status box.
    static bool SlotPrzedStatusem(int x0, const TUkladStatusu &u);

private:
    std::vector<TWpisPaskaOkien> m_wpisy;
};
