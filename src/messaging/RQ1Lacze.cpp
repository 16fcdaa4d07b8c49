/*
 * Encodes and checks the link's frames and screen records, and runs the central unit's side of the
 * exchange. Takt drives that side: it takes the frame left in the mailbox, lets ObsluzStatus or
 * ObsluzWartosc act on it, then picks at most one frame to send. Key handlers do not send anything
 * themselves; they build a screen whose encoded records wait in Oczekujacy. That screen goes out
 * again on later ticks until a status frame confirms it, and is then decoded into Biezacy, the
 * screen against which later keys are judged. Tryb decides whether keys go to the menu image, the
 * message viewer or the composer.
 */
#include "messaging/RQ1Lacze.h"

#include "core/Cp1250.h"
#include "core/RoboczeDaty.h"
#include "events/PomoceEVMenuTerminala.h"
#include "events/PomoceEVSumyKontrolne.h"
#include "messaging/RQ1Menu.h"

#include <algorithm>
#include <span>

namespace RQ1Lacze {

namespace {

std::uint16_t crcOf(QByteArrayView b)
{
    // The last two arguments are the first and last index, so the end is size - 1 and not the byte
    // count.
    return PomoceEV::CRC16(
            std::span<const std::uint8_t>(reinterpret_cast<const std::uint8_t *>(b.data()),
                                          std::size_t(b.size())),
            0, int(b.size()) - 1);
}

void slowo16(QByteArray &out, std::uint16_t v)
{
    out.append(char(v & 0xFF));
    out.append(char(v >> 8));
}

// An index outside the bytes reads as 0, so the readers built on this one need no length check of
// their own: a 4-byte record, for instance, gives a Rodzic of 0.
std::uint8_t bajt(QByteArrayView b, qsizetype i)
{
    return i >= 0 && i < b.size() ? std::uint8_t(b[i]) : 0;
}

std::uint16_t u16(QByteArrayView b, qsizetype i)
{
    return std::uint16_t(bajt(b, i) | bajt(b, i + 1) << 8);
}

std::int32_t i32(QByteArrayView b, qsizetype i)
{
    // Each byte is widened to unsigned before its shift, because a top byte of 0x80 or more would
    // not fit a signed int after << 24. Bytes FF FF FF FF come out as -1.
    return std::int32_t(std::uint32_t(bajt(b, i)) | std::uint32_t(bajt(b, i + 1)) << 8
                        | std::uint32_t(bajt(b, i + 2)) << 16
                        | std::uint32_t(bajt(b, i + 3)) << 24);
}

} // namespace

QByteArray ZCRC(QByteArray ramka)
{
    // The CRC is computed as an argument, before slowo16 appends anything, so it covers the frame
    // without its own two bytes.
    slowo16(ramka, crcOf(ramka));
    return ramka;
}

bool CzyPoprawna(QByteArrayView ramka, std::uint8_t start)
{
    // Three bytes are the least that leave a start byte in front of the CRC; the test also has to
    // come before ramka[0] is read.
    if (ramka.size() < 3 || std::uint8_t(ramka[0]) != start)
        return false;
    return crcOf(ramka.first(ramka.size() - 2)) == u16(ramka, ramka.size() - 2);
}

QString Szesnastkowo(QByteArrayView ramka)
{
    static const char cyfry[] = "0123456789ABCDEF";
    QString s;
    s.reserve(ramka.size() * 3);
    for (char c : ramka) {
        const auto b = std::uint8_t(c);
        s += QLatin1Char(cyfry[b >> 4]);
        s += QLatin1Char(cyfry[b & 15]);
        s += QLatin1Char(' ');
    }
    return s;
}

// Twelve bytes in all: start, code, two IDs at 2 and 4, idle count at 6, confirmation at 7, key at
// 8, a zero at 9 and the CRC. ObsluzStatus reads the same offsets, so both must change together.
QByteArray RamkaStatus(std::uint16_t idWiersza0, std::uint16_t idKursora, std::uint8_t bezczynnosc,
                       bool potwierdzenie, std::uint8_t klawisz)
{
    QByteArray r;
    r.append(char(kStartTerminala));
    r.append(char(kStatus));
    slowo16(r, idWiersza0);
    slowo16(r, idKursora);
    r.append(char(bezczynnosc));
    r.append(char(potwierdzenie ? 1 : 0));
    r.append(char(klawisz));
    r.append('\0');
    return ZCRC(r);
}

QByteArray RamkaProsbaID(std::uint16_t idWiersza0, std::uint16_t idKursora, std::uint16_t pole,
                         QByteArrayView tekst)
{
    QByteArray r;
    r.append(char(kStartTerminala));
    r.append(char(kProsbaID));
    slowo16(r, idWiersza0);
    slowo16(r, idKursora);
    slowo16(r, pole);
    // The text field has a fixed width of 20 bytes, which makes the frame 30 bytes long. Shorter
    // text is filled with zeros, and ObsluzWartosc cuts the value at the first zero; a full 20
    // characters carry no terminator.
    QByteArray t = tekst.first(std::min<qsizetype>(tekst.size(), 20)).toByteArray();
    t.append(QByteArray(20 - t.size(), '\0'));
    r.append(t);
    return ZCRC(r);
}

QByteArray RamkaWiersze01(QByteArrayView ekran)
{
    QByteArray r;
    r.append(char(kStartCentralki));
    r.append(char(kWiersze01));
    // The length byte counts the whole frame: 4 header bytes, 44 screen bytes and 2 of CRC. A
    // shorter screen is padded below, so the constant holds for it too.
    r.append(char(50));
    r.append('\0');
    QByteArray czesc = ekran.first(std::min<qsizetype>(ekran.size(), kCzescPierwsza)).toByteArray();
    czesc.append(QByteArray(kCzescPierwsza - czesc.size(), '\0'));
    r.append(czesc);
    return ZCRC(r);
}

QByteArray RamkaWiersze02(QByteArrayView ekran)
{
    const QByteArrayView reszta
            = ekran.size() > kCzescPierwsza ? ekran.sliced(kCzescPierwsza) : QByteArrayView();
    QByteArray r;
    r.append(char(kStartCentralki));
    r.append(char(kWiersze02));
    // Three header bytes and two of CRC are added to the remainder. A 70-byte screen leaves 26
    // bytes after the first part, so the length byte is 31.
    r.append(char(reszta.size() + 5));
    r.append(reszta.data(), reszta.size());
    return ZCRC(r);
}

QByteArray RamkaWierszeALL(QByteArrayView ekran, std::uint8_t wskazowka)
{
    QByteArray r;
    r.append(char(kStartCentralki));
    r.append(char(kWierszeALL));
    // This header has one byte more than that of the second part, for wskazowka, hence 6: a
    // 44-byte screen gives a length of 50.
    r.append(char(ekran.size() + 6));
    r.append(char(wskazowka));
    r.append(ekran.data(), ekran.size());
    return ZCRC(r);
}

QByteArray RamkaPytStat()
{
    QByteArray r;
    r.append(char(kStartCentralki));
    r.append(char(kPytStat));
    return ZCRC(r);
}

QByteArray RamkaPotwOdbID(std::uint16_t pole)
{
    QByteArray r;
    r.append(char(kStartCentralki));
    r.append(char(kPotwOdbID));
    slowo16(r, pole);
    return ZCRC(r);
}

// Bits are taken from the lowest of each byte upwards, and a code may straddle two bytes. With a
// first byte of 0xC1 the first code is 1, and the two remaining set bits become the low bits of
// the second code.
QByteArray RozpakujTekst(QByteArrayView bajty)
{
    QByteArray out;
    const qsizetype bitow = bajty.size() * 8;
    for (qsizetype bit = 0; bit + 6 <= bitow && out.size() < PomoceEV::kZnakowTerminala; bit += 6) {
        int kod = 0;
        for (int k = 0; k < 6; ++k) {
            const qsizetype b = bit + k;
            if ((std::uint8_t(bajty[b / 8]) >> (b % 8)) & 1)
                kod |= 1 << k;
        }
        out.append(PomoceEV::ZnakKoduTerminala(std::uint8_t(kod)));
    }
    return out;
}

QByteArray KodujWiersz(const TWierszEkranu &w)
{
    const int r = RQ1Menu::Rodzaj(w.Typ);
    // A row of a type outside the known range adds no bytes, so empty rows at the end of a screen
    // simply vanish from the link.
    if (r < RQ1Menu::kOpis || r > RQ1Menu::kText)
        return {};
    PomoceEV::TPozycjaMenuTerminala p;
    p.Id = w.ID;
    p.Typ = w.Typ;
    p.Rodzic = w.Rodzic;
    p.Akcja = std::uint32_t(w.Akcja);
    p.Tekst = r == RQ1Menu::kOpis && w.Tekst.isEmpty() ? QByteArray("   ") : w.Tekst;
    QByteArray rec = PomoceEV::KodujPozycjeMenu(p);
    if (r >= RQ1Menu::kLiczba) {
        // on the link the entry rows carry the value typed so far
        rec.append(PomoceEV::SpakujTekstTerminala(w.Tekst));
        // Byte 0 is the record's length and DekodujEkran steps by it, so it has to be renewed
        // after the typed text has been appended.
        rec[0] = char(rec.size());
    }
    return rec;
}

QByteArray KodujEkran(const TEkran &e)
{
    QByteArray out;
    for (const TWierszEkranu &w : e)
        out.append(KodujWiersz(w));
    // If the limit cuts a record, its length byte points past the end; DekodujEkran stops there
    // and leaves that row empty.
    return out.left(kMaksEkranu);
}

TEkran DekodujEkran(QByteArrayView bajty)
{
    TEkran e{};
    qsizetype off = 0;
    for (int i = 0; i < kWierszyEkranu; ++i) {
        const int n = bajt(bajty, off);
        // At the end of the bytes bajt gives 0, which fails n < 4, so the normal end and a damaged
        // length leave the loop by the same test.
        if (n < 4 || n > 70 || off + n > bajty.size())
            break;
        const QByteArrayView rec = bajty.sliced(off, n);
        off += n;
        TWierszEkranu &w = e[i];
        w.ID = u16(rec, 1);
        w.Typ = bajt(rec, 3);
        w.Rodzic = u16(rec, 4);
        const int r = RQ1Menu::Rodzaj(w.Typ);
        if (r == RQ1Menu::kOpis)
            w.Tekst = RozpakujTekst(rec.size() > 6 ? rec.sliced(6) : QByteArrayView());
        else if (r >= RQ1Menu::kSubMen && r <= RQ1Menu::kText) {
            w.Akcja = i32(rec, 6);
            w.Tekst = RozpakujTekst(rec.size() > 10 ? rec.sliced(10) : QByteArrayView());
        }
        // The row that ends a group is kept, and whatever follows it in the bytes is ignored.
        if (RQ1Menu::CzyKoniecGrupy(w.ID))
            break;
    }
    return e;
}

} // namespace RQ1Lacze

void TDziennikRQ1::DoProtokolu(const QString &linia)
{
    // The line is stored before the callback runs, so a callback that reads the list already finds
    // it there.
    Protokol << linia;
    if (poProtokole)
        poProtokole(linia);
}

void TDziennikRQ1::DoDanych(const QString &linia)
{
    Dane << linia;
    if (poDanych)
        poDanych(linia);
}

// ------------------------------------------------------------------------------------------------

using namespace RQ1Lacze;

namespace {

// Used both as the parent of the viewer's top rows and as the ID of the row shown when there is no
// message. KlawiszPrzegladarki closes the viewer on either, so the value must stay equal to the
// 60000 written out there.
constexpr std::uint16_t kBrakKomunikatu = 60000;

TWierszEkranu wiersz(QByteArray tekst, std::uint16_t id, std::uint8_t typ, std::int32_t akcja,
                     std::uint16_t rodzic)
{
    return {tekst.left(20), id, typ, akcja, rodzic};
}

QByteArray liczba(int n)
{
    return QByteArray::number(n);
}

} // namespace

// The log is held by reference and must outlive the central unit.
TCentralkaRQ1::TCentralkaRQ1(TDziennikRQ1 &dziennik)
    : teraz([] { return velmo::now(); })
    , m_dziennik(dziennik)
{}

void TCentralkaRQ1::UstawObraz(QByteArray obraz)
{
    // Only the image changes here. The mode, the pending screen and the confirmed one stay as they
    // were until Resetuj or the next screen built.
    m_obraz = obraz.left(PomoceEV::kPamiecMenuTerminala);
}

// The image, the logs and the clock survive a reset; the mailbox is emptied too, so a frame from
// before it is not handled afterwards.
void TCentralkaRQ1::Resetuj()
{
    Tryb = 0;
    IdWiersza0 = IdKursora = 0;
    Bezczynnosc = 0;
    Biezacy = {};
    Oczekujacy.clear();
    StanCzesci = 0;
    DoPotwierdzenia = 0;
    TaktyCiszy = LicznikTaktow = 0;
    Sloty = {};
    Przegladarka = {};
    Edytor = {};
    m_skrzynka.clear();
}

QByteArray TCentralkaRQ1::Demonstracyjny(int indeks)
{
    switch (indeks) {
    case 1:
        return "To jest pierwszy komunikat z systemu.\r\n"
               "Komunikat moze posiadac do 400 znakow.";
    case 2:
        return "Komunikator RQ1 umozliwia dwukierunkowa lacznosc z kierowca.\r\n"
               "Kierowca moze wprowadzac predefiniowane tresci, badz samodzielnie wpisywac teksty";
    case 3:
        return "Operator systemu ma mozliwosc wysylania komunikatow do kierowcy.\r\n"
               "System posiada rowniez mozliwosc przesylania zlecen do kierowcy.\r\n"
               "Mozliwe jest rowniez samodzielne budowanie calego menu, ktore kierowca ma "
               "obslugiwac";
    case 4:
        return "Odbierane informacje z RQ1 moga byc dowolnie interpretowane przez system.\r\n"
               "Interpretacje tworzymy we wlasnym zakresie, wybierajac dostepne kanaly "
               "docelowe:\r\n"
               "Podglad biezacy, raporty, komunikator z kierowca.";
    case 5:
        return "Informacje wprowadzane przez RQ1 moga miec budowe prosta (pojedyncze "
               "informacje).\r\n"
               "Moga rowniez posiadac zlozona budowe i skladac sie z kilku pol koniecznych do "
               "wprowadzenia przez kierowce";
    default:
        return {};
    }
}

int TCentralkaRQ1::StronPrzegladarki() const
{
    // Pages 1 to P - 1 carry three rows of text each and page P closes the message. Three rows
    // give 2/3 + 2 = 2 pages and four rows give 3/3 + 2 = 3. With no rows, -1/3 truncates to 0 and
    // the result is 2.
    return (int(Przegladarka.Wiersze.size()) - 1) / 3 + 2;
}

QString TCentralkaRQ1::Czas() const
{
    return QString::fromLatin1(Robocze::DataCzasTekst(teraz()));
}

// The order of the steps matters: the received frame is handled first, so a screen it causes can
// go out in the same tick, and a simulated message arrives last, so it is shown in the next tick
// at the earliest.
QByteArray TCentralkaRQ1::Takt()
{
    ++TaktyCiszy;
    ++LicznikTaktow;

    if (!m_skrzynka.isEmpty()) {
        // Taking the frame out empties the mailbox, so one frame is handled once. It is logged
        // before the check, which puts damaged frames in the protocol log as well.
        const QByteArray r = std::exchange(m_skrzynka, {});
        m_dziennik.DoProtokolu(QStringLiteral("Cen: K->C ") + Szesnastkowo(r));
        if (CzyPoprawna(r, kStartTerminala)) {
            // Any frame with a good CRC ends the silence, even one whose code or length is not
            // handled below.
            TaktyCiszy = 0;
            const std::uint8_t kod = std::uint8_t(r[1]);
            // The lengths are those of the two complete terminal frames, 12 and 30 bytes. The
            // handlers read fixed offsets and rely on these tests, most of all the slice of 20
            // bytes in ObsluzWartosc.
            if (kod == kStatus && r.size() >= 12)
                ObsluzStatus(r);
            else if (kod == kProsbaID && r.size() >= 30)
                ObsluzWartosc(r);
        }
    }

    if (Tryb == 2) {
        TPrzegladarka &p = Przegladarka;
        // Equal part counts alone do not end the wait, since a fresh request has both at 0; the
        // expected count must also be above 0.
        if (p.Oczekiwanie >= 1 && p.Oczekiwanie <= 3 && p.CzesciOczekiwane > 0
            && p.CzesciOczekiwane == p.CzesciOdebrane) {
            p.Oczekiwanie = 0;
            p.Strona = 0;
            ZbudujStronePrzegladarki();
        }
    } else if (Tryb == 3) {
        // Sending ends at the next tick divisible by 20: a request at tick 47 is finished at tick
        // 60, one at tick 60 in that same tick. If the driver leaves the composer first, Stan
        // stays 2 and the lines are written after it is opened again.
        if (Edytor.Stan == 2 && LicznikTaktow % 20 == 0) {
            // All nine lines go to the data log, empty ones included.
            for (const QByteArray &l : Edytor.Linie)
                m_dziennik.DoDanych(velmo::fromCp1250(l));
            Edytor.Stan = 1;
            Edytor.Strona = 0;
            ZbudujStroneEdytora();
        }
    }

    QByteArray wyslana;
    // A value's confirmation goes ahead of a screen, and a screen ahead of a poll. When a
    // confirmation falls between the two parts of a long screen, StanCzesci keeps its value and
    // the second part follows in the next tick.
    if (DoPotwierdzenia != 0) {
        wyslana = RamkaPotwOdbID(DoPotwierdzenia);
        DoPotwierdzenia = 0;
        m_dziennik.DoProtokolu(QStringLiteral("Cen: PotwOdbID"));
    } else if (!Oczekujacy.isEmpty()) {
        // Nothing is removed from Oczekujacy on sending. A short screen is repeated whole, a long
        // one alternates its two parts, until ObsluzStatus sees the confirmation.
        if (Oczekujacy.size() <= kCzescPierwsza) {
            wyslana = RamkaWierszeALL(Oczekujacy);
            m_dziennik.DoProtokolu(QStringLiteral("Cen: WierszeALL"));
        } else if (StanCzesci == 0) {
            wyslana = RamkaWiersze01(Oczekujacy);
            StanCzesci = kCzescPierwsza;
            m_dziennik.DoProtokolu(QStringLiteral("Cen: Wiersze01"));
        } else {
            wyslana = RamkaWiersze02(Oczekujacy);
            StanCzesci = 0;
            m_dziennik.DoProtokolu(QStringLiteral("Cen: Wiersze02"));
        }
    } else if (TaktyCiszy > 1 && (TaktyCiszy < 200 ? TaktyCiszy % 2 == 0 : TaktyCiszy % 20 == 0)) {
        // Polling starts two ticks after the last valid frame and repeats every second tick; from
        // 200 silent ticks on it slows to every twentieth, so at 198 a poll goes out, then at 200,
        // 220 and so on.
        wyslana = RamkaPytStat();
        m_dziennik.DoProtokolu(QStringLiteral("Cen: PytStat"));
    }

    // A requested message arrives at ticks 5, 25, 45 and so on. A request made at tick 30 is met
    // at the end of tick 45, and its page is built in tick 46.
    if (LicznikTaktow % 20 == 5 && Tryb == 2 && Przegladarka.Oczekiwanie >= 1
        && Przegladarka.Oczekiwanie <= 3)
        NadejscieKomunikatu();
    return wyslana;
}

void TCentralkaRQ1::NadejscieKomunikatu()
{
    TPrzegladarka &p = Przegladarka;
    // The index stays within 1 to 5: asking for the next at 5 gives 5 again, and asking for the
    // previous before any message was shown gives 1.
    switch (p.Oczekiwanie) {
    case 1:
        p.Indeks = std::min(p.Indeks + 1, 5);
        break;
    case 2:
        p.Indeks = std::max(p.Indeks - 1, 1);
        break;
    default:
        p.Indeks = 5;
        break;
    }
    QList<QByteArray> linie;
    const int n = PomoceEV::PodzielNaLinieTerminala(Demonstracyjny(p.Indeks), linie, 20);
    p.Wiersze = linie.mid(0, n);
    p.Czas = teraz();
    p.BrakNastepnego = p.Indeks == 5;
    // the first demonstration message has none before it, so it offers no "poprzedni>>"
    p.BrakWczesniejszego = p.Indeks <= 1;
    // Equal counts above 0 are the signal by which Takt ends the wait and shows page 0.
    p.CzesciOczekiwane = p.CzesciOdebrane = 2;
}

void TCentralkaRQ1::ObsluzStatus(QByteArrayView r)
{
    IdWiersza0 = u16(r, 2);
    IdKursora = u16(r, 4);
    Bezczynnosc = bajt(r, 6);
    // The confirmation is handled before the key, so a key in the same frame acts on the screen
    // just confirmed and not on the one before it.
    if (bajt(r, 7)) {
        m_dziennik.DoProtokolu(QStringLiteral("Cen: PotwOdbEkran"));
        // a confirmation with nothing pending (a screen confirmed twice) keeps the screen
        if (!Oczekujacy.isEmpty()) {
            Biezacy = DekodujEkran(Oczekujacy);
            Oczekujacy.clear();
            StanCzesci = 0;
        }
    } else {
        m_dziennik.DoProtokolu(QStringLiteral("Cen: Status"));
    }
    const std::uint8_t klawisz = bajt(r, 8);
    if (Tryb == 2 || Tryb == 3) {
        // Menu rows on the display while the viewer or composer is open mean its page has not been
        // taken over yet. The page is built again and the key in this frame is dropped, as it
        // belonged to the old screen.
        if (IdWiersza0 < kEkranyWlasne) {
            // the terminal does not show the viewer (composer) yet
            if (Tryb == 2)
                ZbudujStronePrzegladarki();
            else
                ZbudujStroneEdytora();
        } else if (klawisz != 0) {
            if (Tryb == 2)
                KlawiszPrzegladarki(klawisz);
            else
                KlawiszEdytora(klawisz);
        }
        return;
    }
    if (IdWiersza0 == 0) {
        ZbudujEkran(2); // an empty display: the first screen of the image
    } else if (klawisz != 0) {
        m_dziennik.DoProtokolu(QStringLiteral("Cen: Klawisz"));
        KlawiszMenu(klawisz);
    }
}

void TCentralkaRQ1::ObsluzWartosc(QByteArrayView r)
{
    IdWiersza0 = u16(r, 2);
    IdKursora = u16(r, 4);
    m_dziennik.DoProtokolu(QStringLiteral("Cen: Prosba ID"));
    const std::uint16_t pole = u16(r, 6);
    QByteArrayView wartosc = r.sliced(8, 20);
    const qsizetype zero = wartosc.indexOf('\0');
    if (zero >= 0)
        wartosc = wartosc.first(zero);

    // The three entry rows use the same fields 60201 to 60203 on each composer page, so the page
    // number is needed to find the line. Page 1 with 60201 gives 3 + 60201 - 60204 = 0, page 3
    // with 60203 gives 8. On page 0 these fields give negative numbers and are not taken as lines.
    const int linia = Edytor.Strona * 3 + pole - 60204;
    if (Tryb == 3 && linia >= 0 && linia <= 8) {
        Edytor.Linie[std::size_t(linia)] = wartosc.toByteArray();
    } else if (TSlot *s = Slot(pole, true)) {
        s->Wartosc = wartosc.toByteArray();
        // Two neighbouring text rows on the confirmed screen mark the value as temporary:
        // ZapomnijSloty frees its slot when the driver goes back to the parent.
        bool dwaTeksty = false;
        for (int i = 0; i + 1 < kWierszyEkranu; ++i)
            dwaTeksty = dwaTeksty
                        || (RQ1Menu::Rodzaj(Biezacy[i].Typ) == RQ1Menu::kText
                            && RQ1Menu::Rodzaj(Biezacy[i + 1].Typ) == RQ1Menu::kText);
        s->Zapomnij = dwaTeksty ? 1 : 0;
        const QString l = QStringLiteral("Do VL-> [") + Czas() + QStringLiteral("] ID:")
                          + QString::number(pole) + QStringLiteral("= ")
                          + velmo::fromCp1250(s->Wartosc);
        m_dziennik.DoProtokolu(QStringLiteral("Cen: ") + l);
        m_dziennik.DoDanych(l);
    }
    // confirmed in every case, also a value dropped for want of a free slot
    DoPotwierdzenia = pole;
}

// The whole table is searched for the field before a free slot is taken, so a field does not end
// up in two slots. The result is null when the field has no slot and either none may be taken or
// all 20 are in use.
TCentralkaRQ1::TSlot *TCentralkaRQ1::Slot(std::uint16_t pole, bool zajmij)
{
    for (TSlot &s : Sloty)
        if (s.Pole == pole)
            return &s;
    if (!zajmij)
        return nullptr;
    for (TSlot &s : Sloty)
        if (s.Pole == 0) {
            s = TSlot{};
            s.Pole = pole;
            return &s;
        }
    return nullptr;
}

void TCentralkaRQ1::ZapomnijSloty()
{
    for (TSlot &s : Sloty)
        if (s.Zapomnij)
            s = TSlot{};
}

// Empty rows have ID 0, so a reported cursor ID of 0 matches the first of them.
int TCentralkaRQ1::KursorWBiezacym() const
{
    for (int i = 0; i < kWierszyEkranu; ++i)
        if (Biezacy[std::size_t(i)].ID == IdKursora)
            return i;
    return -1;
}

// --- the image ---

int TCentralkaRQ1::Granica() const
{
    if (m_obraz.size() < 2)
        return 0;
    // The image starts with a word giving its length; the smaller of that and the buffer's size
    // bounds the walks, so a word that is too large cannot lead them past the buffer.
    return std::min<int>(u16(m_obraz, 0), int(m_obraz.size()));
}

int TCentralkaRQ1::DlugoscRekordu(int offset) const
{
    // Offsets below 2 fall on the length word, and the -1 of a failed search is refused here as
    // well.
    if (offset < 2 || offset >= Granica())
        return 0;
    const int n = bajt(m_obraz, offset);
    // The minimum of 4 makes each walk move forward and so come to an end; the last test lets
    // callers slice n bytes without checking again.
    if (n < 4 || n > 70 || offset + n > Granica())
        return 0; // a zero or damaged length ends every walk
    return n;
}

std::uint16_t TCentralkaRQ1::IdRekordu(int offset) const
{
    return u16(m_obraz, offset + 1);
}

// Records are walked from offset 2, just after the length word. If an ID occurs twice, the first
// record wins.
int TCentralkaRQ1::RekordId(std::uint16_t id) const
{
    for (int off = 2, n; (n = DlugoscRekordu(off)) > 0; off += n)
        if (IdRekordu(off) == id)
            return off;
    return -1;
}

int TCentralkaRQ1::RekordPo(int offset) const
{
    const int n = DlugoscRekordu(offset);
    if (n == 0)
        return -1;
    return DlugoscRekordu(offset + n) > 0 ? offset + n : -1;
}

// A ring holds the offsets of the last four records passed. Before the current one is stored, its
// place still holds the record four back: for the sixth record ile is 5, and entry 5 % 4 = 1 is
// the second record. With fewer than four before it, the walk goes to the first record.
int TCentralkaRQ1::CzteryWstecz(std::uint16_t id) const
{
    std::array<int, 4> ostatnie{};
    int ile = 0;
    for (int off = 2, n; (n = DlugoscRekordu(off)) > 0; off += n) {
        if (IdRekordu(off) == id)
            return ile < 4 ? 2 : ostatnie[std::size_t(ile % 4)];
        ostatnie[std::size_t(ile % 4)] = off;
        ++ile;
    }
    return -1;
}

void TCentralkaRQ1::UstawOczekujacy(const TEkran &e)
{
    Oczekujacy = KodujEkran(e);
    // A new screen starts again with its first part; otherwise the second part of this screen
    // could follow the first part of the one it replaces.
    StanCzesci = 0;
}

// Biezacy is left alone until the terminal confirms. An offset without a record gives an empty
// pending screen, so no screen frame is sent.
void TCentralkaRQ1::ZbudujEkran(int offset)
{
    TEkran e{};
    int off = offset;
    for (int i = 0; i < kWierszyEkranu; ++i) {
        const int n = DlugoscRekordu(off);
        if (n == 0)
            break;
        const QByteArrayView rec = QByteArrayView(m_obraz).sliced(off, n);
        off += n;
        TWierszEkranu &w = e[std::size_t(i)];
        w.ID = u16(rec, 1);
        w.Typ = bajt(rec, 3);
        w.Rodzic = u16(rec, 4);
        const int r = RQ1Menu::Rodzaj(w.Typ);
        if (r == RQ1Menu::kOpis) {
            w.Tekst = RozpakujTekst(rec.size() > 6 ? rec.sliced(6) : QByteArrayView());
        } else if (r >= RQ1Menu::kSubMen && r <= RQ1Menu::kText) {
            w.Akcja = i32(rec, 6);
            if (r <= RQ1Menu::kStan)
                w.Tekst = RozpakujTekst(rec.size() > 10 ? rec.sliced(10) : QByteArrayView());
        }
        if (r == RQ1Menu::kLiczba || r == RQ1Menu::kText) {
            // Entry rows show the value remembered for the field named in Akcja, not a text from
            // the image. Showing such a row already reserves a slot; when all are taken the row
            // appears empty.
            const TSlot *s = Slot(std::uint16_t(w.Akcja), true);
            w.Tekst = s ? s->Wartosc : QByteArray();
        }
        if (RQ1Menu::CzyKoniecGrupy(w.ID))
            break;
    }
    UstawOczekujacy(e);
}

// --- keys ---

void TCentralkaRQ1::KlawiszMenu(std::uint8_t k)
{
    const int c = KursorWBiezacym();
    // The cursor is on a row this side does not know, so the key cannot be interpreted and the
    // menu starts over from its first record.
    if (c < 0) {
        ZbudujEkran(2);
        return;
    }
    const TWierszEkranu &w = Biezacy[std::size_t(c)];
    const int t = RQ1Menu::Rodzaj(w.Typ);
    const bool zTekstem = t >= RQ1Menu::kOpis && t <= RQ1Menu::kStan;
    // A search that finds nothing gives -1, and the current screen then stays as it is.
    auto ekranOd = [this](int off) {
        if (off >= 0)
            ZbudujEkran(off);
    };
    switch (k) {
    case 17:
        // On a label key 17 goes back to the parent. The temporary values are freed only when that
        // parent has a record, whereas key 18 frees them before looking.
        if (t == RQ1Menu::kOpis) {
            const int off = RekordId(w.Rodzic);
            if (off >= 0) {
                ZapomnijSloty();
                ZbudujEkran(off);
            }
        } else if (t == RQ1Menu::kSubMen) {
            const auto cel = std::uint16_t(w.Akcja);
            // These two targets are not records of the image but open the unit's own screens, so
            // they must be tested before the search by ID.
            if (cel == RQ1Menu::kPrzegladarka)
                OtworzPrzegladarke();
            else if (cel == RQ1Menu::kEdytor)
                OtworzEdytor();
            else
                ekranOd(RekordId(cel));
        }
        break;
    case 18:
        if (t != 0) {
            ZapomnijSloty();
            ekranOd(RekordId(w.Rodzic));
        }
        break;
    case 14:
        // Key 14 scrolls only from the bottom row: the next screen begins with the record after
        // it. Key 13 does the reverse from the top row, through CzteryWstecz.
        if (c == 3) {
            const int off3 = RekordId(Biezacy[3].ID);
            if (off3 >= 0)
                ekranOd(RekordPo(off3));
        }
        break;
    case 13:
        if (c == 0)
            ekranOd(CzteryWstecz(Biezacy[0].ID));
        break;
    case 16:
        // Keys 16 and 15 turn a whole page from whichever row the cursor is on, but not from an
        // entry row, and not past a group's end or beginning that is already on the screen.
        if (zTekstem && std::none_of(Biezacy.begin(), Biezacy.end(), [](const TWierszEkranu &x) {
                return RQ1Menu::CzyKoniecGrupy(x.ID);
            })) {
            const int off3 = RekordId(Biezacy[3].ID);
            if (off3 >= 0)
                ekranOd(RekordPo(off3));
        }
        break;
    case 15:
        if (zTekstem && std::none_of(Biezacy.begin(), Biezacy.end(), [](const TWierszEkranu &x) {
                return RQ1Menu::CzyPoczatekGrupy(x.ID);
            }))
            ekranOd(CzteryWstecz(Biezacy[0].ID));
        break;
    default:
        break;
    }
}

void TCentralkaRQ1::OtworzPrzegladarke()
{
    Przegladarka.ZapisanyTryb = Tryb;
    // The place in the menu is kept as a record ID and not as an offset, so Zamknij can find it
    // again even if the image has been replaced meanwhile.
    Przegladarka.ZapisaneId = IdWiersza0;
    Tryb = 2;
    Przegladarka.Strona = 0;
    ZbudujStronePrzegladarki();
}

void TCentralkaRQ1::OtworzEdytor()
{
    Edytor.ZapisanyTryb = Tryb;
    Edytor.ZapisaneId = IdWiersza0;
    Tryb = 3;
    Edytor.Strona = 0;
    ZbudujStroneEdytora();
}

void TCentralkaRQ1::Zamknij(int zapisanyTryb, std::uint16_t zapisaneId)
{
    Tryb = zapisanyTryb;
    const int off = RekordId(zapisaneId);
    // If the remembered record no longer exists, the menu returns to its first screen.
    ZbudujEkran(off >= 0 ? off : 2);
}

void TCentralkaRQ1::ZbudujStronePrzegladarki()
{
    const TPrzegladarka &p = Przegladarka;
    TEkran e{};
    const int P = StronPrzegladarki();
    // At either end of the messages the row keeps its place but has blank text and an action of 0,
    // so it cannot start a request.
    auto nastepnyPoprzedni = [&](std::uint16_t id1, std::uint16_t id2) {
        e[1] = p.BrakNastepnego ? wiersz("   ", id1, 18, 0, 60100)
                                : wiersz("nastepny>>", id1, 2, 60301, 60100);
        e[2] = p.BrakWczesniejszego ? wiersz("   ", id2, 18, 0, 60100)
                                    : wiersz("poprzedni>>", id2, 2, 60302, 60100);
    };
    // Waiting is tested first and hides whatever page or message was there before; the old rows
    // are kept until the new message replaces them.
    if (p.Oczekiwanie >= 1 && p.Oczekiwanie <= 3) {
        e[0] = wiersz("trwa oczekiwanie", 60100, 1, 0, kBrakKomunikatu);
        e[1] = wiersz("na komunikat...", 60101, 33, 0, kBrakKomunikatu);
        e[2] = wiersz(p.CzesciOczekiwane > 0
                              ? liczba(p.CzesciOdebrane) + '/' + liczba(p.CzesciOczekiwane)
                              : QByteArray("transmit..."),
                      60199, 33, 0, kBrakKomunikatu);
    } else if (p.Wiersze.isEmpty()) {
        e[0] = wiersz(" -brak komunikatu- ", 60000, 17, 0, kBrakKomunikatu);
        e[1] = wiersz(">najnowszy<", 60001, 2, 60303, kBrakKomunikatu);
        e[2] = wiersz("wyjscie", 60099, 2, 60000, kBrakKomunikatu);
    } else if (p.Strona == 0) {
        e[0] = wiersz(Robocze::DataCzasTekst(p.Czas), 60100, 2, 60305, kBrakKomunikatu);
        nastepnyPoprzedni(60102, 60103);
        e[3] = wiersz(">najnowszy<", 60104, 2, 60303, 60100);
    } else if (p.Strona < P) {
        e[0] = wiersz("komunikat " + liczba(p.Strona) + '/' + liczba(P), 60201, 17, 0, 60100);
        for (int i = 0; i < 3; ++i) {
            // Page 1 shows rows 0 to 2, page 2 rows 3 to 5. With four rows, page 2 has text only
            // in its first place and the other two are empty.
            const int n = 3 * p.Strona - 3 + i;
            e[std::size_t(i + 1)] = wiersz(n < p.Wiersze.size() ? RQ1Menu::MaleLitery(p.Wiersze[n])
                                                                : QByteArray(),
                                           std::uint16_t(60202 + i), 33, 0, 60100);
        }
    } else {
        e[0] = wiersz("komunikat " + liczba(P) + '/' + liczba(P), 60201, 17, 0, 60100);
        nastepnyPoprzedni(60202, 60203);
        e[3] = wiersz(">najnowszy<", 60299, 2, 60303, 60100);
    }
    UstawOczekujacy(e);
}

void TCentralkaRQ1::ZbudujStroneEdytora()
{
    TEkran e{};
    const int s = Edytor.Strona;
    if (s == 0) {
        static const char *const naglowki[]
                = {"wiadomosc   [edycja]", "wiadomosc    wyslano", "wiadomosc  wysylanie"};
        e[0] = wiersz(naglowki[std::clamp(Edytor.Stan, 0, 2)], 60000, 17, 0, 60000);
        e[1] = wiersz(">edytuj", 60001, 2, 60004, 60000);
        e[2] = wiersz(">czysc", 60002, 2, 60301, 60000);
        e[3] = wiersz(">wyslij", 60003, 2, 60302, 60000);
    } else {
        e[0] = wiersz("----tresc----  [" + liczba(s) + "/3]", 60001, 17, 0, 60100);
        for (int i = 0; i < 3; ++i) {
            // The last line of the last page gets an ID ending in 99, which marks the end of the
            // group.
            const std::uint16_t id = s == 3 && i == 2 ? 60099 : std::uint16_t(60002 + i);
            e[std::size_t(i + 1)]
                    = wiersz(Edytor.Linie[std::size_t(3 * s - 3 + i)], id, 5, 60201 + i, 60100);
        }
    }
    UstawOczekujacy(e);
}

void TCentralkaRQ1::KlawiszPrzegladarki(std::uint8_t k)
{
    TPrzegladarka &p = Przegladarka;
    const int c = KursorWBiezacym();
    const TWierszEkranu *w = c >= 0 ? &Biezacy[std::size_t(c)] : nullptr;
    // Without a cursor row t is 0, so the branches that test t before using w cannot reach a null
    // pointer.
    const int t = w ? RQ1Menu::Rodzaj(w->Typ) : 0;
    auto zamknij = [&] {
        Zamknij(p.ZapisanyTryb, p.ZapisaneId);
    };
    auto strona = [&](int s) {
        p.Strona = s;
        ZbudujStronePrzegladarki();
    };
    if (k == 17) {
        if (IdKursora == kBrakKomunikatu) {
            zamknij();
        } else if (t == RQ1Menu::kOpis) {
            // In the unit's own screens the parent ID tells where to go back: 60000 closes the
            // viewer, 60100 returns to its page 0.
            if (w->Rodzic == 60000)
                zamknij();
            else if (w->Rodzic == 60100)
                strona(0);
        } else if (t == RQ1Menu::kSubMen) {
            const std::int32_t a = w->Akcja;
            if (a == 60301 || a == 60302 || a == 60303) {
                // Actions 60301, 60302 and 60303 become 1, 2 and 3, the request numbers
                // NadejscieKomunikatu expects.
                p.Oczekiwanie = a - 60300;
                // The counts left by the last message are equal and above 0; without this reset
                // Takt would end the new wait in the same tick and show the old message.
                p.CzesciOczekiwane = p.CzesciOdebrane = 0;
                strona(0);
            } else if (a == 60305) {
                strona(1);
            }
        }
        return;
    }
    if (k == 18) {
        if (t != 0) {
            if (w->Rodzic == 60000)
                zamknij();
            else if (w->Rodzic == 60100)
                strona(0);
        }
        return;
    }
    // While a message is awaited the paging keys do nothing, but keys 17 and 18, handled above,
    // can still leave the viewer.
    if (p.Oczekiwanie >= 1 && p.Oczekiwanie <= 3)
        return;
    const int P = StronPrzegladarki();
    if ((k == 14 && c == 3) || k == 16) {
        if (p.Strona < P)
            strona(p.Strona + 1);
    } else if ((k == 13 && c == 0) || k == 15) {
        if (p.Strona > 0)
            strona(p.Strona - 1);
    }
}

void TCentralkaRQ1::KlawiszEdytora(std::uint8_t k)
{
    TEdytor &ed = Edytor;
    const int c = KursorWBiezacym();
    const TWierszEkranu *w = c >= 0 ? &Biezacy[std::size_t(c)] : nullptr;
    const int t = w ? RQ1Menu::Rodzaj(w->Typ) : 0;
    auto zamknij = [&] {
        Zamknij(ed.ZapisanyTryb, ed.ZapisaneId);
    };
    auto strona = [&](int s) {
        ed.Strona = s;
        ZbudujStroneEdytora();
    };
    switch (k) {
    case 17:
        // Row 60000 is the composer's heading; key 17 on it closes the composer whatever the row's
        // type.
        if (IdKursora == 60000) {
            zamknij();
        } else if (t == RQ1Menu::kOpis) {
            if (w->Rodzic == 60000)
                zamknij();
            else if (w->Rodzic == 60100)
                strona(0);
        } else if (t == RQ1Menu::kSubMen) {
            if (w->Akcja == 60004) {
                strona(1);
            } else if (w->Akcja == 60301) {
                ed.Linie = {};
                ed.Stan = 0;
                strona(0);
            } else if (w->Akcja == 60302) {
                // This only marks the message as being sent; Takt writes the lines to the data log
                // and sets Stan to 1, which then stays until the lines are cleared, sent again or
                // the unit is reset.
                ed.Stan = 2;
                strona(0);
            }
        }
        break;
    case 18:
        if (t != 0) {
            if (w->Rodzic == 60000)
                zamknij();
            else if (w->Rodzic == 60100)
                strona(0);
        }
        break;
    case 14:
    case 16:
        // Keys 16 and 15 turn the page from any row, 14 and 13 only from the bottom and top one.
        // The pages stop at 0 and 3, without wrapping round.
        if ((k == 16 || c == 3) && ed.Strona < 3)
            strona(ed.Strona + 1);
        break;
    case 13:
    case 15:
        if ((k == 15 || c == 0) && ed.Strona > 0)
            strona(ed.Strona - 1);
        break;
    default:
        break;
    }
}
