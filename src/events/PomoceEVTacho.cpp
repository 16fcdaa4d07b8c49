/*
 * Translates raw tachograph and acceleration values into Polish display text, and builds or reads
 * small byte sequences of the card download. A state word is packed by SpakujStanTachografu and
 * taken apart by StanTachografuKierowcy, whose codes OpisStanuTachografu puts into words, so the
 * code ranges of these three must change together. The remaining times take a longer path: a
 * length-prefixed hexadecimal text is cut out of the record, decoded byte by byte and matched
 * against a table of labels. The routines share only constants, and keep nothing from one call to
 * the next.
 */
#include "events/PomoceEVTacho.h"

#include "core/Cp1250.h"
#include "core/RoboczeDaty.h"

#include <algorithm>
#include <cstdlib>

namespace PomoceEV {

namespace {

// StanTachografuKierowcy takes a word without this bit as unknown, so it has to stay among the
// constant bits that SpakujStanTachografu sets.
constexpr std::uint32_t kSlowoWazne = 1u << 24;
// bits 6, 7, 14, 15, 22, 23, 24 and 31, which every packed word has
constexpr std::uint32_t kBityStale = 0xC0u | 0xC000u | 0xC00000u | kSlowoWazne | 0x80000000u;

QString u8(const char *text)
{
    return QString::fromUtf8(text);
}

// Gives -1 for anything but a digit, which lets bajtHex tell a bad character from a real 0.
int hexCyfra(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// Byte n of a hexadecimal text; a pair that is not two hexadecimal digits (or lies beyond the
// text) reads as 0.
int bajtHex(QByteArrayView hex, qsizetype n)
{
    // The second character of the pair is the one tested, so a text of odd length never has its
    // last character read as half a byte.
    if (2 * n + 1 >= hex.size())
        return 0;
    const int h = hexCyfra(hex[2 * n]), l = hexCyfra(hex[2 * n + 1]);
    return h < 0 || l < 0 ? 0 : h * 16 + l;
}

// Reads a string stored as a length byte at `at` with its characters after it. The cap keeps a too
// large length byte inside the field: the card number at 16 ends by offset 33, where the
// hexadecimal text begins, and that text, capped at 70, ends with the record at 104.
QByteArray krotkiTekst(const std::array<std::uint8_t, 104> &b, std::size_t at, int capacity)
{
    const int n = std::min<int>(b[at], capacity);
    return QByteArray(reinterpret_cast<const char *>(b.data() + at + 1), n);
}

} // namespace

// --- the packed tachograph state word ----------------------------------------------------------

TStanSlotuTacho StanTachografuKierowcy(std::uint32_t slowo, int slot)
{
    TStanSlotuTacho s;
    if ((slot != 1 && slot != 2) || !(slowo & kSlowoWazne))
        return s;
    // Each slot has its own byte for card and band (bits 0..7 or 8..15), but the activities sit
    // together higher up, three bits each from bit 16 and bit 19.
    const int przesuniecie = slot == 1 ? 0 : 8;
    const std::uint32_t bajt = (slowo >> przesuniecie) & 0xFFu;
    const std::uint32_t czynnosc = (slowo >> (slot == 1 ? 16 : 19)) & 7u;
    const std::uint32_t przedzial = bajt & 0x0Fu;
    // Bit 5 alone decides "other", so the raw card values 2 and 3 both become 2.
    s.Karta = static_cast<std::uint8_t>((bajt & 0x20u) ? 2 : (bajt >> 4) & 3u);
    // Raw 4 and 5 become 4 (other), 6 and 7 become 5 (unknown).
    s.Czynnosc = static_cast<std::uint8_t>(czynnosc <= 3 ? czynnosc : czynnosc <= 5 ? 4 : 5);
    // Raw 7..13 fold into band 7, and 14 and 15 into 8 (unknown).
    s.Przedzial = static_cast<std::uint8_t>(przedzial <= 6 ? przedzial : przedzial <= 13 ? 7 : 8);
    return s;
}

QString OpisStanuTachografu(std::uint32_t slowo, int slot)
{
    static const char *const kKarty[] = {"Brak karty ", "Karta w slocie "};
    static const char *const kCzynnosci[]
            = {"Odpoczynek ", "Dyspozycyjność ", "Praca ", "Jazda ", "Inne "};
    static const char *const kPrzedzialy[]
            = {" Krótko ", " <4.5h ", " >4.5h ", " <9h ", " >9h ", " <16h ", " >16h ", " Inne "};
    const TStanSlotuTacho s = StanTachografuKierowcy(slowo, slot);
    // Card code 2 has no entry in the table and shows as a dash, so an unknown word gives just "-
    // ".
    QString t = u8(s.Karta <= 1 ? kKarty[s.Karta] : "- ");
    if (s.Czynnosc <= 4)
        t += u8(kCzynnosci[s.Czynnosc]);
    if (s.Przedzial <= 7)
        t += u8(kPrzedzialy[s.Przedzial]);
    return t;
}

// Slot 1 with card 1, activity 3 and band 3, beside a slot 2 of all zeros, gives 81C3C0D3 hex;
// reading slot 1 back gives 1, 3, 3 again.
std::uint32_t SpakujStanTachografu(const TStanSlotuTacho &slot2, const TStanSlotuTacho &slot1)
{
    auto karta = [](const TStanSlotuTacho &s) {
        return std::uint32_t(std::min<int>(s.Karta, 2));
    };
    auto czynnosc = [](const TStanSlotuTacho &s) {
        // Unknown is written as 7 because a raw 5 would be read back as 4 (other).
        return std::uint32_t(s.Czynnosc >= 5 ? 7 : s.Czynnosc);
    };
    auto przedzial = [](const TStanSlotuTacho &s) {
        // Likewise 15, since a raw 8 would be read back as band 7.
        return std::uint32_t(s.Przedzial >= 8 ? 15 : s.Przedzial);
    };
    return kBityStale | przedzial(slot1) | karta(slot1) << 4 | przedzial(slot2) << 8
           | karta(slot2) << 12 | czynnosc(slot1) << 16 | czynnosc(slot2) << 19;
}

// --- the remote card download -----------------------------------------------------------------

QString TekstBleduPobraniaKarty(int kod)
{
    static const char *const kTeksty[] = {
            "Brak danych do pobrania",
            "Karta Timeout",
            "Timeout ACK",
            "Wrong FRAME_SYNC",
            "Brak inicjalizacji komunikacji z kartą",
            "Zła długość danych w ramce startu",
            "Ponowna inicjalizacja tacho",
            "Zakończenie zdalne",
            "Tacho: GENERAL REJECT",
            "Tacho: SERVICE NOT SUPPORTED",
            "Tacho: WRONG RESPONSE",
            "Błąd komunikacji tacho<->karta",
            "Niepoprawna autoryzacja kartą (niepoprawna data waznosci)",
            "Tacho: TO MANY AUTH ERRORS",
            "Tacho Timeout",
            "GLOBAL TIMEOUT",
    };
    // Codes count from 1 and the table from 0; the upper limit has to follow the number of texts.
    if (kod >= 1 && kod <= 16)
        return u8(kTeksty[kod - 1]);
    return QString::number(kod);
}

QByteArray OsiemBajtowZnacznika()
{
    return QByteArray(4, '\0') + QByteArray(4, char(0xFF));
}

QByteArray OkresUnixNaBajty(bool littleEndian, TDateTime pierwszy, TDateTime drugi)
{
    QByteArray out;
    for (const TDateTime t : {pierwszy, drugi}) {
        const auto v = static_cast<std::uint32_t>(Robocze::DataCzasNaUnix(t));
        for (int i = 0; i < 4; ++i) {
            // For the value 1 the little-endian shifts 0, 8, 16, 24 give 01 00 00 00, and the
            // reverse order gives 00 00 00 01.
            const int shift = littleEndian ? 8 * i : 8 * (3 - i);
            out.append(char((v >> shift) & 0xFFu));
        }
    }
    return out;
}

bool BitOdpowiedziF1(const TRekSterowanieDDD &rekord, bool &bit)
{
    // On a record that does not match, `bit` keeps the value the caller gave it.
    if (rekord.bajty[29] != 0xF1 || rekord.bajty[31] != 3)
        return false;
    bit = (rekord.bajty[34] & 1u) != 0;
    return true;
}

int BitOdpowiedziFC(QByteArrayView tekst)
{
    // The cast matters where char is signed: FC would otherwise compare as a negative number and
    // never match.
    if (tekst.size() <= 3 || std::uint8_t(tekst[1]) != 0xFC)
        return 255;
    return (std::uint8_t(tekst[3]) >> 4) & 1;
}

// --- remaining driving and rest times ---------------------------------------------------------

QByteArray TRekDaneTacho3::NumerKarty() const
{
    return krotkiTekst(bajty, 16, 16);
}

QByteArray TRekDaneTacho3::TekstHex() const
{
    return krotkiTekst(bajty, 33, 70);
}

TRekDaneTacho3 TRekDaneTacho3::zBajtow(QByteArrayView bytes)
{
    TRekDaneTacho3 r;
    // Longer input is cut to the record's size; shorter input leaves the remaining bytes as they
    // were initialised.
    std::copy_n(reinterpret_cast<const std::uint8_t *>(bytes.data()),
                std::min<qsizetype>(bytes.size(), qsizetype(kRozmiar)), r.bajty.begin());
    return r;
}

// Appends to `linie` without clearing it. The card line comes before the age test, so old data
// still name the driver's card.
void PozostaleCzasyKierowcy(const TRekDaneTacho3 &rekord, QStringList &linie, TDateTime teraz)
{
    enum Format { Minuty, Godziny, Liczba };
    struct Wpis
    {
        int bajt, rozmiar;
        const char *tekst;
        Format format;
    };
    // Offsets count decoded bytes, not characters: byte 1 is characters 2 and 3 of the text. The
    // order of the entries is the order of the lines shown.
    static constexpr Wpis kWpisy[] = {
            {1, 2, "Pozostały czas jazdy", Minuty},
            {3, 2, "Pozostały czas przerwy", Minuty},
            {5, 2, "Pozostały tygodniowy czas jazdy", Minuty},
            {7, 2, "Pozostały czas do następnej możliwości jazdy", Minuty},
            {9, 2, "Pozostały czas do nowego całodniowego odpoczynku", Minuty},
            {11, 2, "Pozostały czas do nowego tygodniowego okresu odpoczynku", Minuty},
            {13, 2, "Pozostały czas jazdy w okresie dwóch tygodni", Minuty},
            {15, 2, "Pozostały czas do następnej przerwy lub odpoczynku", Minuty},
            {17, 2, "Pozostały czas jazdy na bieżącej zmianie", Minuty},
            {19, 2, "Łączny nieprzerwany czas odpoczynku", Minuty},
            {21, 2, "Czas trwania kolejnego okresu jazdy", Minuty},
            {23, 2, "Czas trwania następnej pauzy/odpoczynku", Minuty},
            {25, 1, "Liczba wykorzystanych skróconych dziennych okresów odpoczynku", Liczba},
            {26, 1, "Tygodniowa liczba przekroczonego 9h czasu", Godziny},
            {27, 1, "Maksymalny dzienny czas jazdy", Godziny},
    };
    const QByteArray karta = rekord.NumerKarty();
    if (!karta.isEmpty())
        linie.append(QStringLiteral("Karta kierowcy;") + velmo::fromCp1250(karta) + u';');
    // whole seconds, so that data exactly an hour old count as an hour old
    const std::int64_t wiek = velmo::roundHalfEvenToInt64((teraz - rekord.Czas()) * 86400.0);
    // An age of 3599 seconds still passes and 3600 does not; data stamped later than `teraz` have
    // a negative age and pass too.
    if (wiek >= 3600)
        return;
    const QByteArray hex = rekord.TekstHex();
    for (const Wpis &w : kWpisy) {
        int v = bajtHex(hex, w.bajt);
        // The low byte comes first: 2C 01 is 300, shown as "5h 0m".
        if (w.rozmiar == 2)
            v |= bajtHex(hex, w.bajt + 1) << 8;
        // The mark depends on the width, so 00FF in a two-byte field is a real 255 minutes.
        if (v == (w.rozmiar == 2 ? 0xFFFF : 0xFF))
            continue; // not reported
        QString wartosc;
        switch (w.format) {
        case Minuty:
            wartosc = QString::number(v / 60) + QStringLiteral("h ") + QString::number(v % 60)
                      + u'm';
            break;
        case Godziny:
            wartosc = QString::number(v) + u'h';
            break;
        case Liczba:
            wartosc = QString::number(v);
            break;
        }
        linie.append(u8(w.tekst) + u';' + wartosc + u';');
    }
}

void PozostaleCzasyKierowcy(const TRekDaneTacho3 &rekord, QStringList &linie)
{
    PozostaleCzasyKierowcy(rekord, linie, velmo::now());
}

// --- impacts ----------------------------------------------------------------------------------

QString TekstPrzeciazenia(int surowa)
{
    // Widened before multiplying, so that no int overflows here or in taking the absolute value.
    const std::int64_t v = std::llabs(std::int64_t(surowa) * 16);
    // Hundredths are cut, not rounded, and padded to two digits: a raw 66 is 1056 thousandths and
    // shows as "1.05G".
    return QString::number(v / 1000) + u'.'
           + QStringLiteral("%1").arg(v % 1000 / 10, 2, 10, QLatin1Char('0')) + u'G';
}

QString OpisPrzeciazenia(int klasy, int wzdluz, int wpoprzek, int kierunek)
{
    if (kierunek != 1 && kierunek != 2)
        return {};
    // Classes of 6 (binary 0110) mean class 2 along the vehicle and class 1 across it.
    const int klasa = kierunek == 1 ? klasy & 3 : (klasy >> 2) & 3;
    if (klasa == 0)
        return {};
    static const char *const kSily[] = {"słabe(", "średnie(", "silne("};
    const int wartosc = kierunek == 1 ? wzdluz : wpoprzek;
    // The sign is used up here, as TekstPrzeciazenia drops it: class 2 with -100 along the vehicle
    // gives "Tył: średnie(1.60G)". A reading of 0 counts as front or right.
    const char *strona = kierunek == 1 ? (wartosc < 0 ? "Tył: " : "Przód: ")
                                       : (wartosc < 0 ? "Lewo: " : "Prawo: ");
    return u8(strona) + u8(kSily[klasa - 1]) + TekstPrzeciazenia(wartosc) + u')';
}

} // namespace PomoceEV
