/*
 * Simulates a four-row terminal and the exchange of frames between it and its central unit, one
 * tick at a time. A terminal tick settles a running multi-tap, handles the pending key, answers
 * the frame waiting in the mailbox and then redraws the display, so the picture shows the results
 * of both. Keys the terminal can't settle itself, and rows marked for sending, wait until a poll
 * frame collects them. The simulator object moves each side's non-empty output into the other
 * side.
 */
#include "messaging/RQ1Symulator.h"

#include "messaging/RQ1Menu.h"
#include "platform/UiServices.h"

#include <algorithm>

using namespace RQ1Lacze;

namespace RQ1Klawisze {

// Key codes 1 to 12 index the table from 0; other codes give an empty array. The first character
// is what a number field takes, so key 10 enters "0".
QByteArray Znaki(std::uint8_t klawisz)
{
    static const char *const znaki[] = {"1/%#",  "2abc", "3def",  "4ghi", "5jkl", "6mno",
                                        "7pqrs", "8tuv", "9wxyz", "0-:",  " ?()", ".,!*"};
    if (klawisz < 1 || klawisz > 12)
        return {};
    return QByteArray(znaki[klawisz - 1]);
}

// The index here is not the key code minus 1: entry 0 is "abc", which Znaki gives for key 2.
const std::array<const char *, 12> &Etykiety()
{
    static const std::array<const char *, 12> e{"abc", "def",  "ghi", "jkl", "mno", "pqrs",
                                                "tuv", "wxyz", "/%#", ",!*", "-:",  "?()"};
    return e;
}

} // namespace RQ1Klawisze

namespace {

constexpr QRgb kZapalone = 0xFF0E0044u;          // RGB(14,0,68)
constexpr QRgb kZgaszone = 0xFF8A8800u;          // RGB(138,136,0)
constexpr QRgb kZapaloneOdwrocone = 0xFF6C6A00u; // RGB(108,106,0)

// Reading outside the frame gives 0, so a short frame needs no length check before each field.
std::uint8_t bajt(QByteArrayView b, qsizetype i)
{
    return i >= 0 && i < b.size() ? std::uint8_t(b[i]) : 0;
}

// Low byte first: bytes 0x34 0x12 read as 0x1234.
std::uint16_t u16(QByteArrayView b, qsizetype i)
{
    return std::uint16_t(bajt(b, i) | bajt(b, i + 1) << 8);
}

// The tap index a key starts at: its first letter, or its own character for "SPC" and ".".
std::uint8_t pierwszyTap(std::uint8_t k)
{
    return k == RQ1Klawisze::kSpacja || k == RQ1Klawisze::kKropka ? 0 : 1;
}

bool zTekstem(int rodzaj)
{
    return rodzaj >= RQ1Menu::kOpis && rodzaj <= RQ1Menu::kStan;
}

bool doWpisu(int rodzaj)
{
    return rodzaj == RQ1Menu::kLiczba || rodzaj == RQ1Menu::kText;
}

} // namespace

TTerminalRQ1::TTerminalRQ1(TDziennikRQ1 &dziennik)
    : m_dziennik(dziennik)
{
    Resetuj();
}

void TTerminalRQ1::Resetuj()
{
    m_skrzynka.clear();
    KlawiszDoWyslania = 0;
    RejestrKlawisza = 0;
    OstatniKlawisz = 0;
    IndeksTap = 0;
    LicznikZatwierdzenia = kBezczynny;
    Odebrane.clear();
    WskazowkaKursora = 0;
    Wiersze = {};
    Kursor = 0;
    for (TWierszLCD &l : Lcd)
        l = TWierszLCD{QByteArray(), kZapalone, kZgaszone, false};
    Bezczynnosc = 0;
    Pozycja = kKoniec;
}

int TTerminalRQ1::RodzajKursora() const
{
    return RQ1Menu::Rodzaj(Wiersze[std::size_t(Kursor)].Typ);
}

// kKoniec stands for the end of the text, whatever its length; callers that calculate with the
// position need this resolved value.
std::uint8_t TTerminalRQ1::PozycjaWTekscie() const
{
    return Pozycja == kKoniec ? std::uint8_t(Wiersze[std::size_t(Kursor)].Tekst.size()) : Pozycja;
}

QByteArray TTerminalRQ1::Takt()
{
    ++LicznikTaktow;
    // Counts idle time in steps of 33 ticks; any handled key sets it back to 0, and the status
    // frames carry it.
    if (LicznikTaktow % 33 == 32)
        ++Bezczynnosc;

    // the multi-tap commit, about 1.8 s after the last tap
    if (RodzajKursora() != RQ1Menu::kText) {
        LicznikZatwierdzenia = kBezczynny;
    } else if (LicznikZatwierdzenia != kBezczynny) {
        if (++LicznikZatwierdzenia > 60) {
            const std::uint8_t p = PozycjaWTekscie();
            // Places 0 to 18 move on by one. Clearing OstatniKlawisz makes the same key start a
            // new character instead of cycling the one just settled.
            if (p < 19) {
                Pozycja = std::uint8_t(p + 1);
                IndeksTap = 1;
                OstatniKlawisz = 0;
            } else {
                RejestrKlawisza = RQ1Klawisze::kOK; // the last place closes the field
            }
            LicznikZatwierdzenia = kBezczynny;
        }
    }

    // Runs after the commit, so the OK set there is handled in this same tick, and before the
    // mailbox, so a key pressed now can already go out in the answer to a waiting poll.
    if (RejestrKlawisza != 0) {
        Klawisz(RejestrKlawisza);
        Bezczynnosc = 0;
        RejestrKlawisza = 0;
    }

    for (TWierszLCD &l : Lcd) {
        l.Zapalone = kZapalone;
        l.Zgaszone = kZgaszone;
        l.Odwrocony = false;
    }
    if (zTekstem(RodzajKursora()) && LicznikTaktow % 15 < 3) {
        TWierszLCD &l = Lcd[std::size_t(Kursor)];
        l.Zapalone = kZapaloneOdwrocone;
        l.Zgaszone = kZapalone;
        l.Odwrocony = true;
    }

    QByteArray wyslana;
    // The exchange empties the mailbox before the frame is handled, so each frame is answered at
    // most once.
    if (!m_skrzynka.isEmpty())
        wyslana = Ramka(std::exchange(m_skrzynka, {}));
    Rysuj();
    return wyslana;
}

// Overwrites inside the text and appends at its end up to 20 characters; beyond the end or in a
// full text it does nothing. Moving Pozycja is left to the caller.
void TTerminalRQ1::Wpisz(char c)
{
    QByteArray &t = Wiersze[std::size_t(Kursor)].Tekst;
    const std::uint8_t p = PozycjaWTekscie();
    if (p < t.size())
        t[p] = c;
    else if (p == t.size() && t.size() < 20)
        t.append(c);
}

void TTerminalRQ1::Klawisz(std::uint8_t k)
{
    TWiersz &w = Wiersze[std::size_t(Kursor)];
    const int t = RodzajKursora();
    auto dalej = [this](std::uint8_t kod) {
        // There is one slot: a later key replaces one not yet polled.
        KlawiszDoWyslania = kod;
    };
    if (k >= 1 && k <= 12) {
        if (t == RQ1Menu::kLiczba) {
            const std::uint8_t p = PozycjaWTekscie();
            Wpisz(RQ1Klawisze::Znaki(k)[0]);
            // Limited by the text's length, so a digit refused by a full field leaves the position
            // at 20, and a position beyond the end is pulled back to it.
            Pozycja = std::uint8_t(std::min<qsizetype>(p + 1, w.Tekst.size()));
        } else if (t == RQ1Menu::kText) {
            MultiTap(k);
        }
        return;
    }
    switch (k) {
    case RQ1Klawisze::kGora:
        // The first row of a group, such as ID 300, is a hard stop. Elsewhere the cursor moves
        // within the four rows, and only from the top row is the key passed on.
        if (RQ1Menu::CzyPoczatekGrupy(w.ID)) {
            velmo::ui().beep();
        } else if (Kursor > 0) {
            --Kursor;
            Pozycja = kKoniec;
        } else {
            dalej(k);
        }
        break;
    case RQ1Klawisze::kDol:
        if (RQ1Menu::CzyKoniecGrupy(w.ID)) {
            velmo::ui().beep();
        } else if (Kursor < 3) {
            ++Kursor;
            Pozycja = kKoniec;
        } else {
            dalej(k);
        }
        break;
    case RQ1Klawisze::kLewo:
        if (zTekstem(t)) {
            // One group start anywhere on the screen is enough to hold the key back, not just on
            // the cursor row.
            if (std::any_of(Wiersze.begin(), Wiersze.end(),
                            [](const TWiersz &x) { return RQ1Menu::CzyPoczatekGrupy(x.ID); }))
                velmo::ui().beep();
            else
                dalej(k);
        } else if (doWpisu(t)) {
            const std::uint8_t p = PozycjaWTekscie();
            if (p > 1) {
                Pozycja = std::uint8_t(p - 1);
                IndeksTap = 1;
                OstatniKlawisz = 0;
            }
        }
        break;
    case RQ1Klawisze::kPrawo:
        if (zTekstem(t)) {
            if (std::any_of(Wiersze.begin(), Wiersze.end(),
                            [](const TWiersz &x) { return RQ1Menu::CzyKoniecGrupy(x.ID); }))
                velmo::ui().beep();
            else
                dalej(k);
        } else if (doWpisu(t)) {
            const std::uint8_t p = PozycjaWTekscie();
            // The position may go past the end of the text; Rysuj fills the gap with spaces on the
            // display only.
            if (p < 20) {
                Pozycja = std::uint8_t(p + 1);
                IndeksTap = 1;
                OstatniKlawisz = 0;
            }
            LicznikZatwierdzenia = kBezczynny;
        }
        break;
    case RQ1Klawisze::kOK:
        if (t == RQ1Menu::kOpis || t == RQ1Menu::kSubMen) {
            dalej(k);
        } else if (t == RQ1Menu::kStan) {
            // Only marks the row; its field goes out with the answer to a later poll.
            w.DoWyslania = 1;
            if (RQ1Menu::Rodzaj(Wiersze[0].Typ) == RQ1Menu::kOpis)
                Kursor = 0;
        } else if (doWpisu(t)) {
            w.DoWyslania = 1;
            // Goes to the next row if it has a type, otherwise back to a label in row 0, otherwise
            // stays.
            if (Kursor < 3 && RQ1Menu::Rodzaj(Wiersze[std::size_t(Kursor + 1)].Typ) != 0)
                ++Kursor;
            else if (RQ1Menu::Rodzaj(Wiersze[0].Typ) == RQ1Menu::kOpis)
                Kursor = 0;
            Pozycja = kKoniec;
            LicznikZatwierdzenia = kBezczynny;
            OstatniKlawisz = 0;
        }
        break;
    case RQ1Klawisze::kWstecz:
        if (doWpisu(t)) {
            const std::uint8_t p = PozycjaWTekscie();
            // Removes the character before the position: "abc" at 3 becomes "ab" at 2. At 0 there
            // is nothing to remove, so the key is passed on.
            if (p > 0) {
                Pozycja = std::uint8_t(p - 1);
                if (Pozycja < w.Tekst.size())
                    w.Tekst.remove(Pozycja, 1);
                IndeksTap = 1;
                OstatniKlawisz = 0;
            } else {
                dalej(k);
            }
        } else if (zTekstem(t)) {
            dalej(k);
        }
        break;
    default:
        break;
    }
}

// Repeated taps replace one character in turn: key 2 gives a, b, c, 2 and then a again. A
// different key, or the commit in Takt, ends the cycle.
void TTerminalRQ1::MultiTap(std::uint8_t k)
{
    const QByteArray znaki = RQ1Klawisze::Znaki(k);
    QByteArray &t = Wiersze[std::size_t(Kursor)].Tekst;
    std::uint8_t p = PozycjaWTekscie();
    if (k != OstatniKlawisz) {
        IndeksTap = pierwszyTap(k);
        if (LicznikZatwierdzenia != kBezczynny && p < 20) {
            ++p; // another key while the last one runs: its character stays
            OstatniKlawisz = 0;
        }
    } else {
        ++IndeksTap;
    }
    OstatniKlawisz = k;
    if (IndeksTap >= znaki.size())
        IndeksTap = 0;
    LicznikZatwierdzenia = 0;
    // The position stays on the character being tapped, so the next tap overwrites it. Left at
    // kKoniec, it would resolve to the place after it and each tap would append.
    Pozycja = p;
    Wpisz(znaki[IndeksTap]);
    // The position was beyond the end, so nothing was written: with "ab" and position 4 it returns
    // to 2, and the next tap starts the key afresh.
    if (t.size() < p) {
        Pozycja = std::uint8_t(t.size());
        IndeksTap = pierwszyTap(k);
        OstatniKlawisz = 0;
    }
}

QByteArray TTerminalRQ1::Ramka(QByteArrayView r)
{
    m_dziennik.DoProtokolu(QStringLiteral("Klaw: C->K ") + Szesnastkowo(r));
    if (!CzyPoprawna(r, kStartCentralki))
        return {};
    // A length only in the row frames; in kPotwOdbID this byte is the low half of the field
    // number.
    const int dl = bajt(r, 2);
    auto czesc = [&](qsizetype od, qsizetype ile) {
        // bounded by the frame itself, whatever its length byte says
        ile = std::clamp<qsizetype>(ile, 0, std::max<qsizetype>(r.size() - 2 - od, 0));
        // The last two bytes of the frame are never taken as content: from offset 4 a 10-byte
        // frame yields at most 4 bytes. The start is limited too, because sliced must not begin
        // past the end.
        return r.sliced(std::min(od, r.size()), ile).toByteArray();
    };
    // Reads the rows when called, so it has to follow Dekoduj to report the new screen's IDs.
    auto potwierdz = [&] {
        return RamkaStatus(Wiersze[0].ID, Wiersze[std::size_t(Kursor)].ID, Bezczynnosc, true, 0);
    };
    switch (bajt(r, 1)) {
    case kWiersze01:
        WskazowkaKursora = bajt(r, 3);
        Odebrane = czesc(4, dl - 6);
        return {};
    case kWiersze02:
        // A second part without a first is ignored. Dekoduj empties the buffer, so a repeated
        // second part gets no answer either.
        if (Odebrane.isEmpty())
            return {};
        Odebrane += czesc(3, dl - 5);
        Kursor = 0;
        Dekoduj();
        return potwierdz();
    case kWierszeALL:
        WskazowkaKursora = bajt(r, 3);
        Odebrane = czesc(4, dl - 6);
        Kursor = 0;
        Dekoduj();
        return potwierdz();
    case kPytStat:
    case kPotwOdbID: {
        // A confirmation clears the mark on every row with that field number, then is answered
        // like a poll, so the next marked row can follow at once.
        if (bajt(r, 1) == kPotwOdbID) {
            const std::uint16_t pole = u16(r, 2);
            for (TWiersz &w : Wiersze)
                if (w.DoWyslania && std::uint16_t(w.Akcja) == pole)
                    w.DoWyslania = 0;
        }
        for (const TWiersz &w : Wiersze) {
            const int t = RQ1Menu::Rodzaj(w.Typ);
            // One row per answer, the topmost first. Its mark stays, so it is sent again at each
            // poll until confirmed, and a waiting key is held until no such row is left.
            if (w.DoWyslania && t >= RQ1Menu::kStan && t <= RQ1Menu::kText)
                return RamkaProsbaID(Wiersze[0].ID, Wiersze[std::size_t(Kursor)].ID,
                                     std::uint16_t(w.Akcja), w.Tekst);
        }
        const QByteArray s = RamkaStatus(Wiersze[0].ID, Wiersze[std::size_t(Kursor)].ID,
                                         Bezczynnosc, false, KlawiszDoWyslania);
        KlawiszDoWyslania = 0;
        return s;
    }
    default:
        return {};
    }
}

void TTerminalRQ1::Dekoduj()
{
    const TEkran e = DekodujEkran(Odebrane);
    for (int i = 0; i < 4; ++i) {
        TWiersz &w = Wiersze[std::size_t(i)];
        const TWierszEkranu &z = e[std::size_t(i)];
        // the mark belongs to the display row: a new screen keeps it until it is confirmed
        w.Tekst = z.Tekst;
        w.ID = z.ID;
        w.Typ = z.Typ;
        w.Akcja = z.Akcja;
    }
    Kursor = 0;
    // A hint of 1 to 3 wins. Otherwise the first row that is neither empty nor a label is chosen:
    // label, label, number puts the cursor on row 2. Without such a row it stays at 0.
    if (WskazowkaKursora >= 1 && WskazowkaKursora <= 3) {
        Kursor = WskazowkaKursora;
    } else {
        for (int i = 0; i < 4; ++i) {
            const int t = RQ1Menu::Rodzaj(Wiersze[std::size_t(i)].Typ);
            if (t != 0 && t != RQ1Menu::kOpis) {
                Kursor = i;
                break;
            }
        }
    }
    // the new cursor row starts with its entry at the end of its text and no tap running
    Pozycja = kKoniec;
    OstatniKlawisz = 0;
    LicznikZatwierdzenia = kBezczynny;
    Odebrane.clear();
}

void TTerminalRQ1::Rysuj()
{
    for (int i = 0; i < 4; ++i) {
        const TWiersz &w = Wiersze[std::size_t(i)];
        const int r = RQ1Menu::Rodzaj(w.Typ);
        QByteArray t = w.Tekst.left(20);
        if (i == Kursor && doWpisu(r)) {
            // Turns the end marker into a real position, so it lasts no longer than the next
            // drawing.
            if (Pozycja == kKoniec)
                Pozycja = std::uint8_t(t.size());
            if (Pozycja < 20 && LicznikTaktow % 30 < 16) {
                if (Pozycja < t.size()) {
                    t[Pozycja] = '_';
                } else {
                    // With "ab" and position 4, two spaces are added and the underscore lands in
                    // column 4. This is a copy; the row's own text stays unchanged.
                    t.append(QByteArray(Pozycja - t.size(), ' '));
                    t.append('_');
                }
            }
        }
        t = t.leftJustified(20, ' ', true);
        // Works on the padded text; starring skips spaces, or the padding would fill the whole row
        // with stars.
        if (zTekstem(r))
            t = RQ1Menu::TekstWgAtrybutow(t, w.Typ);
        else if (doWpisu(r) && (w.Typ & RQ1Menu::kPoleZagwiazdkowane))
            for (char &c : t)
                if (c != ' ')
                    c = '*';
        Lcd[std::size_t(i)].Tekst = t;
    }
}

// ------------------------------------------------------------------------------------------------

TSymulatorRQ1::TSymulatorRQ1()
    : Centralka(Dziennik)
    , Terminal(Dziennik)
{}

void TSymulatorRQ1::Resetuj()
{
    Centralka.Resetuj();
    Terminal.Resetuj();
}

void TSymulatorRQ1::TaktCentralki()
{
    QByteArray r = Centralka.Takt();
    if (!r.isEmpty())
        Terminal.Odbierz(std::move(r));
}

void TSymulatorRQ1::TaktTerminala()
{
    // Empty both in a tick without a frame and after a frame that Ramka leaves unanswered; neither
    // reaches the other side.
    QByteArray r = Terminal.Takt();
    if (!r.isEmpty())
        Centralka.Odbierz(std::move(r));
}
