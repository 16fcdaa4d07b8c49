/*
 * Keeps a list of tachograph download jobs, one vehicle each, in memory and in a binary file of
 * fixed-size records closed by a checksum. The constructor loads the list and brings stale jobs
 * back to rest; the destructor saves it. Adding and removing jobs ends in PoZmianieListy, which
 * rebuilds the index by vehicle that ZadaniaPojazdu searches and then saves. Clock, card reader,
 * names and live vehicle states come through the services in m_u, many of them optional and tested
 * before use. Two text files beside it remember past download dates and the protocol last chosen
 * for a serial number.
 */
#include "tacho/ZadaniaDDD.h"

#include "core/TextLines.h"

#include "core/Cp1250.h"
#include "core/Logi.h"
#include "core/RoboczeDaty.h"
#include "core/RoboczePliki.h"
#include "events/PomoceEVSumyKontrolne.h"
#include "server/StanyPojazdow.h"
#include "tacho/DDD_SMC.h"
#include "tacho/RamkiDDD.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <optional>
#include <span>
#include <unordered_set>

namespace {

// --- little-endian fields of a record ------------------------------------------------------------

// The writers fill a zeroed buffer through its pointer (no copy-on-write check per byte).
void zapiszInt(char *b, std::size_t off, std::int32_t v)
{
    // Shifting is done on the unsigned value so that negative numbers keep their bit pattern: -2
    // is stored as FE FF FF FF.
    const auto u = static_cast<std::uint32_t>(v);
    for (std::size_t i = 0; i < 4; ++i)
        b[off + i] = static_cast<char>((u >> (8 * i)) & 0xFF);
}

// Each byte passes through an unsigned type first, otherwise a char of 0x80 or more could
// sign-extend over the higher bytes. Nothing is checked against the view's size here; callers
// compare the record size beforehand.
std::int32_t czytajInt(QByteArrayView b, std::size_t off)
{
    std::uint32_t u = 0;
    for (int i = 0; i < 4; ++i)
        u |= std::uint32_t(static_cast<std::uint8_t>(b[static_cast<qsizetype>(off) + i]))
             << (8 * i);
    return static_cast<std::int32_t>(u);
}

void zapiszData(char *b, std::size_t off, TDateTime v)
{
    // The date's 8 bytes are stored as they stand, so a date comes back exactly equal.
    // std::bit_cast won't compile if TDateTime ever has another size.
    const auto u = std::bit_cast<std::uint64_t>(v);
    for (std::size_t i = 0; i < 8; ++i)
        b[off + i] = static_cast<char>((u >> (8 * i)) & 0xFF);
}

TDateTime czytajDate(QByteArrayView b, std::size_t off)
{
    std::uint64_t u = 0;
    for (int i = 0; i < 8; ++i)
        u |= std::uint64_t(static_cast<std::uint8_t>(b[static_cast<qsizetype>(off) + i]))
             << (8 * i);
    return std::bit_cast<TDateTime>(u);
}

void zapiszBajt(char *b, std::size_t off, std::uint8_t v)
{
    b[off] = static_cast<char>(v);
}

std::uint8_t czytajBajt(QByteArrayView b, std::size_t off)
{
    return static_cast<std::uint8_t>(b[static_cast<qsizetype>(off)]);
}

// A text of up to `pojemnosc` bytes behind its length byte, cut to the field.
void zapiszTekst(char *b, std::size_t off, const QString &tekst, int pojemnosc)
{
    // one byte per UTF-16 unit in the code page, so the cut counts bytes
    const qsizetype n = velmo::cp1250::fromUnicode(QStringView(tekst).left(pojemnosc), b + off + 1);
    // The field takes `pojemnosc` + 1 bytes, and the capacity must stay within 255 to fit the
    // length byte. Bytes behind a short text aren't written, so they keep the zeros of the buffer.
    zapiszBajt(b, off, static_cast<std::uint8_t>(n));
}

// A length byte larger than the field is cut to the field.
QString czytajTekst(QByteArrayView b, std::size_t off, int pojemnosc)
{
    const int n = std::min<int>(czytajBajt(b, off), pojemnosc);
    return velmo::cp1250::toUnicode(b.data() + off + 1, n);
}

QString nazwa40(const QString &s)
{
    // Names are cut to the record's field before they are kept, so a name taken from the services
    // equals the same name read back from the file. Past downloads are matched by the whole name.
    return velmo::cutToCp1250Bytes(s, TRekZadanieDDD::kDlugoscNazwy);
}

// --- text files ----------------------------------------------------------------------------------

// The lines of a cp1250 text file (the program's one reader), trailing empty lines dropped; an
// empty list when missing or unreadable. `czytelny` tells a file that exists but could not be
// read, which must not be overwritten with what little is known.
QStringList czytajLinie(const QString &plik, bool *czytelny = nullptr)
{
    QStringList linie;
    const bool ok = velmo::czytajLinieCp1250(plik, linie);
    // A missing file counts as readable, so callers may create it; just a file that exists and
    // failed to load gives false.
    if (czytelny)
        *czytelny = ok || !QFileInfo::exists(plik);
    // Without this a new line would be appended behind the blank ones.
    while (!linie.isEmpty() && linie.back().isEmpty())
        linie.removeLast();
    return linie;
}

// The whole file rewritten through a temporary name (the program's one writer); a failure keeps
// the old file and is logged.
bool zapiszLinie(const QString &plik, const QStringList &linie)
{
    if (velmo::zapiszLinieCp1250(plik, linie))
        return true;
    const QString tekst = QStringLiteral("Błąd zapisu pliku %1").arg(plik);
    TraceDDD(tekst, true);
    TraceBledow(tekst);
    return false;
}

// A file that exists but cannot be read is left as it is: rewriting it would drop its lines.
bool mozna_zapisac(const QString &plik, bool czytelny)
{
    if (czytelny)
        return true;
    const QString tekst = QStringLiteral("Nie mogę wczytać pliku %1: nie zapisano zmian").arg(plik);
    TraceDDD(tekst, true);
    TraceBledow(tekst);
    return false;
}

// A line of the past-downloads file taken apart: key, kind label, date, driver name.
struct TLiniaPobrania
{
    std::int32_t klucz = 0;
    QString etykieta;
    TDateTime data = 0;
    QString kierowca;
};

std::optional<TLiniaPobrania> rozbierzPobranie(const QString &linia)
{
    // Four semicolons mean at least five fields, so indexes 0 to 3 below exist. The lines
    // ZapiszPobranie writes end in a semicolon, which makes the fifth field empty.
    if (linia.count(QLatin1Char(';')) < 4)
        return std::nullopt;
    const QStringList pola = linia.split(QLatin1Char(';'));
    bool ok = false;
    TLiniaPobrania w;
    w.klucz = pola[0].toInt(&ok);
    if (!ok)
        return std::nullopt;
    w.etykieta = pola[1];
    // An unreadable date doesn't reject the line: it still matches its key but reads as 0, the
    // same answer as for no download at all.
    w.data = Robocze::TekstNaData(velmo::toCp1250(pola[2])).value_or(0);
    w.kierowca = pola[3];
    return w;
}

// Key, label and driver name together identify an entry, compared exactly and with case; the date
// takes no part.
bool pasuje(const TLiniaPobrania &w, std::int32_t klucz, const QString &etykieta,
            const QString &kierowca)
{
    return w.klucz == klucz && w.etykieta == etykieta && w.kierowca == kierowca;
}

// An edit's text read as an integer; `domyslna` when it is not a number.
int liczbaZTekstu(const QString &tekst, int domyslna)
{
    // Spaces around the number are allowed. Empty text, letters and a number too large for int all
    // give `domyslna`.
    bool ok = false;
    const int v = tekst.trimmed().toInt(&ok);
    return ok ? v : domyslna;
}

int ogranicz063(int v)
{
    // A negative value becomes 1, not 0: -5 gives 1, 0 stays 0 and 100 gives 63.
    if (v < 0)
        return 1;
    return std::min(v, 63);
}

// The positions of the list that exist, each once, ascending.
std::vector<int> waznePozycje(const std::vector<int> &pozycje, int liczba)
{
    // With 4 jobs, {3, 1, 3, -1, 9} becomes {1, 3}. Callers can then index the list without
    // further tests and handle no job twice.
    std::vector<int> w;
    for (int p : pozycje)
        if (p >= 0 && p < liczba)
            w.push_back(p);
    std::sort(w.begin(), w.end());
    w.erase(std::unique(w.begin(), w.end()), w.end());
    return w;
}

} // namespace

// --- the records ---------------------------------------------------------------------------------

bool TRekZadanieDDD::CzyKarty() const
{
    // Either card slot bit is enough, whatever vehicle data bits are set beside it.
    return (Maska & (RamkiDDD::BitKartaSlot1 | RamkiDDD::BitKartaSlot2)) != 0;
}

bool TRekZadanieDDD::MaKierowce(std::int32_t id) const
{
    // A job for all drivers accepts any id, even 0. Otherwise 0 is refused before the search,
    // because an entry of 0 in the fixed array means no driver and would match.
    if (WszyscyKierowcy)
        return true;
    if (id == 0)
        return false;
    return std::find(Kierowcy.begin(), Kierowcy.end(), id) != Kierowcy.end();
}

QByteArray TRekZadanieDDD::Bajty() const
{
    // Zeroing matters: ZapiszDo skips the tails of short texts, and those bytes would otherwise be
    // undefined.
    QByteArray b(static_cast<qsizetype>(kRozmiar), '\0');
    ZapiszDo(b.data());
    return b;
}

void TRekZadanieDDD::ZapiszDo(char *b) const
{
    // `b` must point to kRozmiar zeroed bytes. ZBajtow reads the same offsets, so a new or moved
    // field has to change in both. The checksum covers the whole record, so bytes left unset would
    // also make it vary.
    zapiszInt(b, kOffIdPojazdu, IdPojazdu);
    zapiszInt(b, kOffSN, SN);
    zapiszTekst(b, kOffNazwaPojazdu, NazwaPojazdu, kDlugoscNazwy);
    zapiszBajt(b, kOffStacyjka, Stacyjka ? 1 : 0);
    zapiszData(b, kOffCzasStanu, CzasStanu);
    zapiszInt(b, kOffIdKier1, IdKier1);
    zapiszInt(b, kOffIdKier2, IdKier2);
    zapiszTekst(b, kOffKier1, Kier1, kDlugoscNazwy);
    zapiszTekst(b, kOffKier2, Kier2, kDlugoscNazwy);
    zapiszTekst(b, kOffPamKier1, PamKier1, kDlugoscNazwy);
    zapiszTekst(b, kOffPamKier2, PamKier2, kDlugoscNazwy);
    zapiszData(b, kOffOstPobrKier1, OstPobrKier1);
    zapiszData(b, kOffOstPobrKier2, OstPobrKier2);
    zapiszInt(b, kOffTransmisja, Transmisja);
    zapiszInt(b, kOffKod, Kod);
    zapiszTekst(b, kOffPlikSerwera, PlikSerwera, kDlugoscPliku);
    zapiszInt(b, kOffMaska, Maska);
    zapiszInt(b, kOffRodzaj, Rodzaj);
    zapiszInt(b, kOffDni, Dni);
    zapiszData(b, kOffOkresOd, OkresOd);
    zapiszData(b, kOffOkresDo, OkresDo);
    zapiszInt(b, kOffLimitProb, LimitProb);
    zapiszBajt(b, kOffTylkoStacyjkaWl, TylkoStacyjkaWl ? 1 : 0);
    zapiszBajt(b, kOffTylkoZKierowca, TylkoZKierowca ? 1 : 0);
    zapiszBajt(b, kOffTylkoStacyjkaWyl, TylkoStacyjkaWyl ? 1 : 0);
    zapiszBajt(b, kOffProtokol, Protokol);
    // The whole array is written even when few drivers are chosen, which keeps the record size
    // fixed.
    for (int i = 0; i < kLiczbaKierowcow; ++i)
        zapiszInt(b, kOffKierowcy + 4 * static_cast<std::size_t>(i),
                  Kierowcy[static_cast<std::size_t>(i)]);
    zapiszBajt(b, kOffWszyscyKierowcy, WszyscyKierowcy ? 1 : 0);
    zapiszData(b, kOffOstatniePobranie, OstatniePobranie);
    zapiszBajt(b, kOffAktywne, Aktywne ? 1 : 0);
    zapiszInt(b, kOffProby, Proby);
    zapiszInt(b, kOffPrzerwa, Przerwa);
    zapiszInt(b, kOffFaza, Faza);
    zapiszInt(b, kOffBezczynnosc, Bezczynnosc);
    zapiszInt(b, kOffWynik, Wynik);
    zapiszInt(b, kOffLicznik, Licznik);
    zapiszTekst(b, kOffKierowcaKarty, KierowcaKarty, kDlugoscNazwy);
    zapiszInt(b, kOffKolejnosc, Kolejnosc);
    zapiszData(b, kOffUtworzone, Utworzone);
}

bool TRekZadanieDDD::ZBajtow(QByteArrayView b)
{
    // This single check covers all the reads below, which don't test bounds themselves. On false
    // the job keeps its former values; bytes past the record are ignored.
    if (b.size() < static_cast<qsizetype>(kRozmiar))
        return false;
    IdPojazdu = czytajInt(b, kOffIdPojazdu);
    SN = czytajInt(b, kOffSN);
    NazwaPojazdu = czytajTekst(b, kOffNazwaPojazdu, kDlugoscNazwy);
    Stacyjka = czytajBajt(b, kOffStacyjka) != 0;
    CzasStanu = czytajDate(b, kOffCzasStanu);
    IdKier1 = czytajInt(b, kOffIdKier1);
    IdKier2 = czytajInt(b, kOffIdKier2);
    Kier1 = czytajTekst(b, kOffKier1, kDlugoscNazwy);
    Kier2 = czytajTekst(b, kOffKier2, kDlugoscNazwy);
    PamKier1 = czytajTekst(b, kOffPamKier1, kDlugoscNazwy);
    PamKier2 = czytajTekst(b, kOffPamKier2, kDlugoscNazwy);
    OstPobrKier1 = czytajDate(b, kOffOstPobrKier1);
    OstPobrKier2 = czytajDate(b, kOffOstPobrKier2);
    Transmisja = czytajInt(b, kOffTransmisja);
    Kod = czytajInt(b, kOffKod);
    PlikSerwera = czytajTekst(b, kOffPlikSerwera, kDlugoscPliku);
    Maska = czytajInt(b, kOffMaska);
    Rodzaj = czytajInt(b, kOffRodzaj);
    Dni = czytajInt(b, kOffDni);
    OkresOd = czytajDate(b, kOffOkresOd);
    OkresDo = czytajDate(b, kOffOkresDo);
    LimitProb = czytajInt(b, kOffLimitProb);
    TylkoStacyjkaWl = czytajBajt(b, kOffTylkoStacyjkaWl) != 0;
    TylkoZKierowca = czytajBajt(b, kOffTylkoZKierowca) != 0;
    TylkoStacyjkaWyl = czytajBajt(b, kOffTylkoStacyjkaWyl) != 0;
    Protokol = czytajBajt(b, kOffProtokol);
    for (int i = 0; i < kLiczbaKierowcow; ++i)
        Kierowcy[static_cast<std::size_t>(i)]
                = czytajInt(b, kOffKierowcy + 4 * static_cast<std::size_t>(i));
    WszyscyKierowcy = czytajBajt(b, kOffWszyscyKierowcy) != 0;
    OstatniePobranie = czytajDate(b, kOffOstatniePobranie);
    Aktywne = czytajBajt(b, kOffAktywne) != 0;
    Proby = czytajInt(b, kOffProby);
    Przerwa = czytajInt(b, kOffPrzerwa);
    Faza = czytajInt(b, kOffFaza);
    Bezczynnosc = czytajInt(b, kOffBezczynnosc);
    Wynik = czytajInt(b, kOffWynik);
    Licznik = czytajInt(b, kOffLicznik);
    KierowcaKarty = czytajTekst(b, kOffKierowcaKarty, kDlugoscNazwy);
    Kolejnosc = czytajInt(b, kOffKolejnosc);
    Utworzone = czytajDate(b, kOffUtworzone);
    return true;
}

QByteArray TRekKierowcaDDD::Bajty() const
{
    // The offsets are fixed: id at 0, name with its length byte from 4, days at 48, date at 56.
    // Bytes 52 to 55 belong to no field and stay zero. The name's capacity must not reach past
    // offset 47.
    QByteArray b(static_cast<qsizetype>(kRozmiar), '\0');
    zapiszInt(b.data(), 0, Id);
    zapiszTekst(b.data(), 4, Nazwa, TRekZadanieDDD::kDlugoscNazwy);
    zapiszInt(b.data(), 48, Dni);
    zapiszData(b.data(), 56, OstatniePobranie);
    return b;
}

bool TRekKierowcaDDD::ZBajtow(QByteArrayView b)
{
    // Offsets mirror Bajty above. A view that is too short changes nothing and gives false.
    if (b.size() < static_cast<qsizetype>(kRozmiar))
        return false;
    Id = czytajInt(b, 0);
    Nazwa = czytajTekst(b, 4, TRekZadanieDDD::kDlugoscNazwy);
    Dni = czytajInt(b, 48);
    OstatniePobranie = czytajDate(b, 56);
    return true;
}

// --- the console ---------------------------------------------------------------------------------

TKonsolaDDD::TKonsolaDDD(TUslugiKonsoliDDD uslugi)
    : m_u(std::move(uslugi))
{
    // Loading already uses the folder, clock, card and callbacks, so m_u has to be filled before
    // this, as the initialiser does.
    WczytajZadania();
}

TKonsolaDDD::~TKonsolaDDD()
{
    // The result can't be passed on from here; a failed write is just logged.
    ZapiszZadania();
}

TDateTime TKonsolaDDD::Teraz() const
{
    // Job ages, download dates and the test of an order's period all take this clock, so one
    // replacement in the services shifts them together.
    return m_u.Teraz ? m_u.Teraz() : velmo::now();
}

void TKonsolaDDD::BudujIndeks()
{
    // Must run after the list or a job's vehicle id changes, before ZadaniaPojazdu is used again.
    m_zadania.buduj();
}

std::vector<TRekZadanieDDD *> TKonsolaDDD::ZadaniaPojazdu(std::int32_t idPojazdu) const
{
    std::vector<TRekZadanieDDD *> w;
    const TRekIndeksWsk<TRekZadanieDDD> &idx = m_zadania.indeks();
    // The index is ordered by vehicle id, so jobs of one vehicle lie side by side: find the first,
    // then walk until the key changes. Positions run up to and including `liczba`. The pointers
    // refer to the list's own jobs, so don't keep them across a removal.
    int pos = Robocze::IndeksSzukajPierwszy(idx, idPojazdu);
    if (pos < 0)
        return w;
    for (; pos <= idx.liczba && Robocze::IndeksKlucz(idx, pos) == idPojazdu; ++pos)
        w.push_back(idx.elementy[static_cast<std::size_t>(pos)]);
    return w;
}

// --- files ---------------------------------------------------------------------------------------

QString TKonsolaDDD::PlikZadan() const
{
    return m_u.FolderTabel + QStringLiteral("ekranddd.bin");
}

QString TKonsolaDDD::PlikPobran() const
{
    return m_u.FolderProgramu + QStringLiteral("DDDOstatniePobrania.txt");
}

QString TKonsolaDDD::PlikProtokolow() const
{
    return m_u.FolderProgramu + QStringLiteral("dddprot.cfg");
}

std::uint16_t TKonsolaDDD::CRCRekordu(std::uint16_t crc, QByteArrayView rekord)
{
    // The running value goes in and comes out, so chaining the calls covers all records in file
    // order. Loading and saving share this method; changing its constants makes existing job files
    // fail their check.
    const std::span<const std::uint8_t> bajty(reinterpret_cast<const std::uint8_t *>(rekord.data()),
                                              static_cast<std::size_t>(rekord.size()));
    return PomoceEV::CRC16Dalej(crc, bajty, 1, 200);
}

void TKonsolaDDD::WczytajZadania()
{
    m_zadania.oproznij();
    // without a table folder the console keeps no jobs file (nothing read, nothing written)
    if (m_u.FolderTabel.isEmpty()) {
        BudujIndeks();
        return;
    }
    const QString plik = PlikZadan();
    QFile f(plik);
    // No file yet is a normal start with an empty list, not an error to log.
    if (!f.exists()) {
        BudujIndeks();
        return;
    }
    QByteArray dane;
    bool czytelny = f.open(QIODevice::ReadOnly);
    if (czytelny) {
        dane = f.readAll();
        // A read that breaks off midway counts as unreadable too, so a partial buffer is never
        // parsed.
        czytelny = f.error() == QFileDevice::NoError;
        f.close();
    }

    constexpr auto kRozmiar = static_cast<qsizetype>(TRekZadanieDDD::kRozmiar);
    QString blad;
    if (!czytelny) {
        blad = QStringLiteral("nie można odczytać");
    } else {
        std::uint16_t crc = kPoczatekCRC;
        bool koniec = false;
        // Just whole records are taken; a shorter remainder ends the loop without an end record
        // being found.
        for (qsizetype pos = 0; pos + kRozmiar <= dane.size(); pos += kRozmiar) {
            const QByteArrayView rekord = QByteArrayView(dane).sliced(pos, kRozmiar);
            // The end record is recognised before it could enter the checksum, since it holds the
            // checksum itself at offset 4. Anything behind it is ignored.
            if (czytajInt(rekord, 0) == TRekZadanieDDD::kKoniecPliku) {
                koniec = true;
                if (czytajInt(rekord, 4) != crc)
                    blad = QStringLiteral("błędna suma kontrolna");
                break;
            }
            crc = CRCRekordu(crc, rekord);
            // Jobs join the list before the checksum is known, which is why a later error has to
            // empty the list again.
            m_zadania.utworz()->ZBajtow(rekord);
        }
        // Without an end record the size tells the two cases apart: a remainder means the file was
        // cut inside a record, none means it stops at a record boundary. An intact file of 3 jobs
        // has 4 records.
        if (!koniec)
            blad = dane.size() % kRozmiar != 0 ? QStringLiteral("niepełny rekord")
                                               : QStringLiteral("brak rekordu końca");
    }
    if (!blad.isEmpty()) {
        // every job read is dropped; the damaged file is kept beside, never written over
        m_zadania.oproznij();
        const QString naBok = Robocze::NazwaPlikuNaBok(plik);
        // Copying is tried when renaming fails; the message tells whether either worked.
        const bool odlozony = QFile::rename(plik, naBok) || QFile::copy(plik, naBok);
        TraceDDD(odlozony ? QStringLiteral("Plik zadań %1 uszkodzony (%2), odłożony jako %3, lista "
                                           "zadań pusta")
                                    .arg(plik, blad, naBok)
                          : QStringLiteral("Plik zadań %1 uszkodzony (%2), nie można go odłożyć, "
                                           "lista zadań pusta")
                                    .arg(plik, blad),
                 true);
        BudujIndeks();
        return;
    }

    // a state older than an hour, or an authentication silent for 90 s, is not taken up again
    constexpr std::int64_t kWiekStanu = 3600;
    constexpr std::int64_t kWiekUwierzytelniania = 90;
    const TDateTime teraz = Teraz();
    bool kartaPolaczona = false;
    for (int i = 0; i < m_zadania.liczba(); ++i) {
        TRekZadanieDDD &z = *m_zadania[i];
        // The absolute difference is used, so a state time lying ahead of the clock counts as old
        // in the same way as one behind it.
        const std::int64_t wiek = Robocze::RoznicaSekund(true, std::fabs(teraz - z.CzasStanu));
        const bool uwierzytelnianie = z.Aktywne && z.Faza == TRekZadanieDDD::FazaUwierzytelnianie;
        // An active authentication last heard of 120 s ago is reset, while a job in another phase
        // with the same age goes on.
        if (wiek > kWiekStanu || (uwierzytelnianie && wiek > kWiekUwierzytelniania)) {
            ResetujZadanie(z);
        } else if (uwierzytelnianie) {
            // One card connection can serve one job, so the first authenticating job that connects
            // keeps it and later ones are reset. If connecting fails, the next such job may still
            // try.
            if (kartaPolaczona) {
                ResetujZadanie(z);
            } else {
                // -1 is passed when no service names a reader.
                const int czytnik = m_u.IndeksCzytnika ? m_u.IndeksCzytnika() : -1;
                if (m_u.Karta && m_u.Karta->Polacz(z.Protokol, czytnik)) {
                    kartaPolaczona = true;
                    if (m_u.UstawTytul)
                        m_u.UstawTytul(kTytul + QStringLiteral("   Karta połączona. Protokół:")
                                       + QString::number(m_u.Karta->Protokol()));
                } else {
                    ResetujZadanie(z);
                }
            }
        }
        // Has to follow the reset, which clears the ignition flag; this puts the current time and
        // ignition back when a state is known.
        StanZTransmisji(z);
        // Called inside the loop, so an empty list doesn't switch polling on.
        if (m_u.WlaczOdpytywanie)
            m_u.WlaczOdpytywanie();
    }
    BudujIndeks();
}

bool TKonsolaDDD::ZapiszZadania()
{
    // False here means nothing was saved because there is no folder; unlike a failed write it
    // isn't logged.
    if (m_u.FolderTabel.isEmpty())
        return false;
    constexpr auto kRozmiar = static_cast<qsizetype>(TRekZadanieDDD::kRozmiar);
    // every record written in place into one zeroed buffer, then the end record
    QByteArray dane((m_zadania.liczba() + 1) * kRozmiar, '\0');
    // Must be the same start value as in WczytajZadania, or the sums won't agree.
    std::uint16_t crc = kPoczatekCRC;
    char *p = dane.data();
    for (const auto &z : m_zadania.lista()) {
        z->ZapiszDo(p);
        // The sum is taken over the bytes just written, before `p` moves on. After the loop `p`
        // stands at the place kept for the end record.
        crc = CRCRekordu(crc, QByteArrayView(p, kRozmiar));
        p += kRozmiar;
    }
    // An end record is the marker at offset 0 and the checksum at 4, the rest zeros. With no jobs
    // the file is this one record and the sum is kPoczatekCRC.
    zapiszInt(p, 0, TRekZadanieDDD::kKoniecPliku);
    zapiszInt(p, 4, crc);
    QString powod;
    if (Robocze::ZapiszPlikCaly(PlikZadan(), dane, &powod))
        return true;
    const QString tekst = QStringLiteral("Błąd zapisu pliku zadań %1: %2").arg(PlikZadan(), powod);
    TraceDDD(tekst, true);
    TraceBledow(tekst);
    return false;
}

void TKonsolaDDD::PoZmianieListy()
{
    // A failed save is logged inside ZapiszZadania and doesn't undo the change in memory.
    BudujIndeks();
    ZapiszZadania();
}

// --- past downloads and protocols ----------------------------------------------------------------

TDateTime TKonsolaDDD::OstatniePobranie(std::int32_t klucz, const QString &etykieta,
                                        const QString &kierowca)
{
    // The file is read when no lines are held; afterwards the lines in memory answer, and changes
    // made to the file from outside aren't seen.
    if (m_pobrania.isEmpty())
        m_pobrania = czytajLinie(PlikPobran());
    const bool karta = etykieta == QLatin1String("Kierowca1");
    if (karta)
        TraceDbgTransDDD(QStringLiteral("   WyszLastPobr kier:") + kierowca);
    for (const QString &linia : std::as_const(m_pobrania)) {
        const auto w = rozbierzPobranie(linia);
        // The first matching line wins, the same one ZapiszPobranie replaces, so both agree even
        // if the file holds duplicates.
        if (!w || !pasuje(*w, klucz, etykieta, kierowca))
            continue;
        if (karta)
            TraceDbgTransDDD(QStringLiteral("    Znaleziono:")
                             + QString::fromLatin1(Robocze::DataCzasTekst(w->data)));
        return w->data;
    }
    return 0;
}

void TKonsolaDDD::ZapiszPobranie(std::int32_t klucz, const QString &etykieta,
                                 const QString &kierowca)
{
    bool czytelny = true;
    if (m_pobrania.isEmpty())
        m_pobrania = czytajLinie(PlikPobran(), &czytelny);
    // The closing semicolon is required: rozbierzPobranie refuses lines with fewer than four. A
    // vehicle entry without a driver looks like "12;Dane tacho;", the date and ";;".
    const QString nowa = QString::number(klucz) + QLatin1Char(';') + etykieta + QLatin1Char(';')
                         + QString::fromLatin1(Robocze::DataTekst(Teraz())) + QLatin1Char(';')
                         + kierowca + QLatin1Char(';');
    bool zastapiona = false;
    for (QString &linia : m_pobrania) {
        const auto w = rozbierzPobranie(linia);
        if (w && pasuje(*w, klucz, etykieta, kierowca)) {
            // Replacing in place keeps one line per key, label and driver and leaves the order of
            // the others.
            linia = nowa;
            zastapiona = true;
            break;
        }
    }
    if (!zastapiona)
        m_pobrania.append(nowa);
    if (mozna_zapisac(PlikPobran(), czytelny))
        ZapiszPobrania();
    TraceDbgTransDDD(
            (zastapiona ? QStringLiteral("   ZapisINS: ") : QStringLiteral("   ZapisAdd: "))
            + nowa);
}

void TKonsolaDDD::ZapiszPobrania()
{
    zapiszLinie(PlikPobran(), m_pobrania);
}

void TKonsolaDDD::ZapamietajProtokol(std::int32_t sn, int protokol)
{
    bool czytelny = true;
    QStringList linie = czytajLinie(PlikProtokolow(), &czytelny);
    // The check comes before any change, because the whole file is rewritten from the lines just
    // read.
    if (!mozna_zapisac(PlikProtokolow(), czytelny))
        return;
    const QString klucz = QString::number(sn);
    const QString nowa = klucz + QLatin1Char(';') + QString::number(protokol);
    bool zastapiona = false;
    for (QString &l : linie) {
        // The first field is compared as whole text, so serial number 12 doesn't match a line of
        // 123.
        if (l.section(QLatin1Char(';'), 0, 0) == klucz) {
            l = nowa;
            zastapiona = true;
            break;
        }
    }
    if (!zastapiona)
        linie.append(nowa);
    zapiszLinie(PlikProtokolow(), linie);
}

int TKonsolaDDD::OstatniProtokol(std::int32_t sn) const
{
    bool czytelny = true;
    const QStringList linie = czytajLinie(PlikProtokolow(), &czytelny);
    // 1 is the answer in each case without a usable number: unreadable file, no line for the
    // serial number, no semicolon or text that isn't an integer.
    if (!czytelny)
        return 1;
    const QString klucz = QString::number(sn);
    for (const QString &l : linie) {
        if (l.section(QLatin1Char(';'), 0, 0) != klucz)
            continue;
        const qsizetype sr = l.indexOf(QLatin1Char(';'));
        if (sr < 0)
            return 1;
        bool ok = false;
        // Fields after the second are ignored. Any integer is returned as it stands; NoweZadania
        // turns values other than 0 into 1.
        const int v = l.mid(sr + 1).section(QLatin1Char(';'), 0, 0).trimmed().toInt(&ok);
        return ok ? v : 1;
    }
    return 1;
}

QString TKonsolaDDD::RodzajDanych(std::int32_t maska)
{
    using namespace RamkiDDD;
    // One vehicle data bit outweighs both card bits. The labels are also part of the key in the
    // past-downloads file, so rewording one would orphan its existing entries.
    if (maska & (BitPrzeglad | BitCzynnosci | BitZdarzenia | BitPredkosc | BitTechniczne))
        return QStringLiteral("Dane tacho");
    const bool k1 = maska & BitKartaSlot1, k2 = maska & BitKartaSlot2;
    if (k1 && k2)
        return QStringLiteral("Kierowcy");
    if (k1)
        return QStringLiteral("Kierowca1");
    if (k2)
        return QStringLiteral("Kierowca2");
    return QStringLiteral("Dane tacho");
}

// --- live facts ----------------------------------------------------------------------------------

void TKonsolaDDD::ResetujZadanie(TRekZadanieDDD &z)
{
    // Clears the live state and leaves the order itself alone: vehicle, mask, kind, period,
    // drivers, limits and last download. An id of -1 counts as no driver, and OdswiezKierowcow
    // clears names for ids of 0 or less.
    z.IdKier1 = -1;
    z.IdKier2 = -1;
    z.Kier1.clear();
    z.Kier2.clear();
    z.PamKier1.clear();
    z.PamKier2.clear();
    z.Stacyjka = false;
    z.Aktywne = false;
    z.Proby = 0;
    z.Przerwa = kPrzerwa;
    z.Faza = TRekZadanieDDD::FazaBrak;
    z.Bezczynnosc = 0;
    // A job that already has a server file stays marked as finished, so the reset doesn't hide
    // that result.
    z.Wynik = z.PlikSerwera.isEmpty() ? TRekZadanieDDD::WynikBrak : TRekZadanieDDD::WynikKoniec;
    z.Licznik = 0;
}

void TKonsolaDDD::AktualizujStanPojazdu(std::int32_t idPojazdu, const TStanPojazdu &stan)
{
    for (TRekZadanieDDD *z : ZadaniaPojazdu(idPojazdu)) {
        z->CzasStanu = stan.Stan.CzasOdbioru();
        // Ignition is the lowest input bit: inputs 5 mean on, 4 mean off.
        z->Stacyjka = (stan.Stan.Wejscia() & 1) != 0;
        // Just the first driver comes with the state. The second id and both names wait for
        // OdswiezKierowcow, which relies on this value.
        z->IdKier1 = stan.Stan.IDD();
    }
}

void TKonsolaDDD::StanZTransmisji(TRekZadanieDDD &z)
{
    if (!m_u.StanPojazdu)
        return;
    const TStanPojazdu *s = m_u.StanPojazdu(z.IdPojazdu);
    // With no state, or one whose event id is 0, the job keeps its former time and ignition.
    // Driver ids aren't touched here, unlike in AktualizujStanPojazdu.
    if (!s || s->Stan.IdZdarzenia() == 0)
        return;
    z.CzasStanu = s->Stan.CzasOdbioru();
    z.Stacyjka = (s->Stan.Wejscia() & 1) != 0;
}

void TKonsolaDDD::OdswiezKierowcow()
{
    auto nazwa = [this](std::int32_t idPojazdu, std::int32_t idKierowcy) {
        return m_u.NazwaKierowcy ? nazwa40(m_u.NazwaKierowcy(idPojazdu, idKierowcy)) : QString();
    };
    for (const auto &zp : m_zadania.lista()) {
        TRekZadanieDDD &z = *zp;
        std::int32_t pierwszy = 0, drugi = 0;
        // Without the service the count is 0, and the job's ids stay as they are.
        const int n = m_u.KierowcyWPojezdzie ? m_u.KierowcyWPojezdzie(z.SN, pierwszy, drugi) : 0;
        if (n >= 2) {
            bool zgodny = true;
            // The live first driver decides the order of the pair: for 7 and 9 with IdKier1 = 9,
            // the second becomes 7. If IdKier1 is neither of them, ids and names are left
            // unchanged until the two sources agree.
            if (z.IdKier1 == pierwszy) {
                z.IdKier2 = drugi;
            } else if (z.IdKier1 == drugi) {
                z.IdKier2 = pierwszy;
            } else {
                zgodny = false;
            }
            if (zgodny) {
                z.Kier1 = nazwa(z.IdPojazdu, z.IdKier1);
                z.Kier2 = nazwa(z.IdPojazdu, z.IdKier2);
            }
        } else if (n == 1) {
            // With one driver the name still follows IdKier1 from the live state; `pierwszy` isn't
            // used.
            z.IdKier2 = 0;
            z.Kier1 = nazwa(z.IdPojazdu, z.IdKier1);
            z.Kier2.clear();
        }
        // Runs last so that no name remains, old or just looked up, beside an id that means no
        // driver.
        if (z.IdKier1 <= 0)
            z.Kier1.clear();
        if (z.IdKier2 <= 0)
            z.Kier2.clear();
    }
}

// --- the driver list -----------------------------------------------------------------------------

void TKonsolaDDD::BudujListeKierowcow()
{
    m_kierowcy.clear();
    // Shared by all jobs, so a driver chosen in several appears once, with the days and name
    // lookup of the first such job.
    std::unordered_set<std::int32_t> sa;
    for (const auto &zp : m_zadania.lista()) {
        const TRekZadanieDDD &z = *zp;
        // Jobs for all drivers are left out because they name nobody to list.
        if (!z.CzyKarty() || z.Rodzaj != TRekZadanieDDD::RodzajOkresowo || z.WszyscyKierowcy)
            continue;
        for (std::int32_t id : z.Kierowcy) {
            // The id is tested before insert, so empty places of the array never enter the set.
            if (id <= 0 || !sa.insert(id).second)
                continue;
            TRekKierowcaDDD k;
            k.Id = id;
            k.Nazwa = m_u.NazwaKierowcy ? nazwa40(m_u.NazwaKierowcy(z.IdPojazdu, id)) : QString();
            k.Dni = z.Dni;
            // Driver downloads are looked up under key 0 because they belong to a person, not a
            // vehicle; vehicle jobs use the serial number instead.
            k.OstatniePobranie = OstatniePobranie(0, QStringLiteral("Kierowca1"), k.Nazwa);
            m_kierowcy.push_back(std::move(k));
        }
    }
    // by name in ascending byte order of the code page
    std::stable_sort(
            m_kierowcy.begin(), m_kierowcy.end(),
            [](const TRekKierowcaDDD &a, const TRekKierowcaDDD &b) {
                const QByteArray x = velmo::toCp1250(a.Nazwa), y = velmo::toCp1250(b.Nazwa);
                return std::lexicographical_compare(
                        x.begin(), x.end(), y.begin(), y.end(), [](char p, char q) {
                            // Where char is signed, a plain comparison would put bytes from 0x80
                            // up first. Compared unsigned, a name starting with Ł (A3) comes after
                            // one starting with Z (5A).
                            return static_cast<std::uint8_t>(p) < static_cast<std::uint8_t>(q);
                        });
            });
}

void TKonsolaDDD::UstawPobranieKierowcy(const QString &kierowca)
{
    const TDateTime teraz = Teraz();
    // Every entry of that name gets the time. This changes the list in memory alone; the file is
    // written by ZapiszPobranie.
    for (TRekKierowcaDDD &k : m_kierowcy)
        if (k.Nazwa == kierowca)
            k.OstatniePobranie = teraz;
    if (m_u.Odswiez)
        m_u.Odswiez();
}

// --- new jobs ------------------------------------------------------------------------------------

int TKonsolaDDD::RodzinaMaski(std::int32_t maska)
{
    using namespace RamkiDDD;
    // 1 is vehicle data, 2 is the driver card. A mask with none of the five vehicle bits counts as
    // 2, even without a card bit.
    return (maska & (BitPrzeglad | BitCzynnosci | BitZdarzenia | BitPredkosc | BitTechniczne)) ? 1
                                                                                               : 2;
}

void TKonsolaDDD::NoweZadania(const TParametryZleceniaDDD &p, TDateTime utworzone)
{
    // what is the same for every vehicle of the order
    std::int32_t rodzaj = p.Rodzaj;
    if (rodzaj < TRekZadanieDDD::RodzajJednokrotnie || rodzaj > TRekZadanieDDD::RodzajOdOstatniego)
        rodzaj = TRekZadanieDDD::RodzajTest;
    TDateTime okresOd = p.OkresOd;
    const TDateTime okresDo = p.OkresDo;
    // The end of the period is kept and the start moved: from 44000 to 45000 becomes 44400 to
    // 45000. A start lying more than 600 after the end is moved as well.
    if (std::fabs(okresDo - okresOd) > 600)
        okresOd = okresDo - 600;
    // An end too far from now in either direction turns the order into a test. This must come
    // before `rodzina` is chosen, which depends on the final kind.
    if (std::fabs(okresDo - Teraz()) > 1000)
        rodzaj = TRekZadanieDDD::RodzajTest;
    // a test asks for the vehicle unit, whichever family it was ordered from
    const int rodzina = rodzaj == TRekZadanieDDD::RodzajTest ? 1 : p.Rodzina;
    std::int32_t maska = RamkiDDD::BitZawsze;
    if (rodzina == 2) {
        maska |= RamkiDDD::BitKartaSlot1;
    } else {
        // Without the service all five low bits are asked for; the masking keeps other bits of its
        // answer out of the job.
        const std::int32_t dane = m_u.MaskaDanychPojazdu ? m_u.MaskaDanychPojazdu() : 0x1F;
        maska |= dane & 0x1F;
    }
    // Empty text gives 3, "-4" gives 1 and "90" gives 63; the retry limit follows the same rule.
    const int dni = ogranicz063(liczbaZTekstu(p.Dni, 3));
    const int limit = ogranicz063(liczbaZTekstu(p.Powtorzenia, 3));
    // More drivers than the array holds also means all drivers. This keeps the std::copy below
    // within the array.
    const bool wszyscy
            = p.Kierowcy.empty()
              || p.Kierowcy.size() > static_cast<std::size_t>(TRekZadanieDDD::kLiczbaKierowcow);

    for (std::int32_t idPojazdu : p.Pojazdy) {
        // a waiting job of the vehicle and family is replaced; a running one refuses the new job
        bool odmowa = false;
        for (int i = 0; i < m_zadania.liczba(); ++i) {
            const TRekZadanieDDD &s = *m_zadania[i];
            // Vehicle data and card jobs of one vehicle don't displace each other, since the
            // family has to match too.
            if (s.IdPojazdu != idPojazdu || RodzinaMaski(s.Maska) != rodzina)
                continue;
            if (s.Aktywne) {
                odmowa = true;
                continue;
            }
            m_zadania.usun(i);
            // The loop must end here: `s` refers to the removed job and later positions have
            // shifted.
            break;
        }
        if (odmowa)
            continue;

        auto z = std::make_unique<TRekZadanieDDD>();
        z->Kod = 255;
        z->Utworzone = utworzone;
        z->IdPojazdu = idPojazdu;
        z->SN = m_u.SNPojazdu ? m_u.SNPojazdu(idPojazdu) : 0;
        z->NazwaPojazdu = m_u.NazwaPojazdu ? nazwa40(m_u.NazwaPojazdu(idPojazdu)) : QString();
        z->Maska = maska;
        z->Rodzaj = rodzaj;
        z->Dni = dni;
        z->OkresOd = okresOd;
        z->OkresDo = okresDo;
        z->WszyscyKierowcy = wszyscy;
        if (!wszyscy)
            std::copy(p.Kierowcy.begin(), p.Kierowcy.end(), z->Kierowcy.begin());
        z->LimitProb = limit;
        z->TylkoStacyjkaWl = p.TylkoStacyjkaWl;
        // The two ignition conditions exclude each other, and when both are ordered, ignition on
        // wins.
        z->TylkoStacyjkaWyl = p.TylkoStacyjkaWyl && !p.TylkoStacyjkaWl;
        z->TylkoZKierowca = p.TylkoZKierowca;
        // -1 asks for the protocol remembered for this serial number. An explicit choice is
        // reduced to 0 or 1 and remembered for later orders.
        if (p.Protokol == -1) {
            z->Protokol = OstatniProtokol(z->SN) == 0 ? 0 : 1;
        } else {
            z->Protokol = p.Protokol == 0 ? 0 : 1;
            ZapamietajProtokol(z->SN, z->Protokol);
        }
        // A periodic job starts from the date of the last download, 0 if there was none. The
        // lookup uses the serial number, so SN has to be set before.
        if (rodzaj == TRekZadanieDDD::RodzajOkresowo)
            z->OstatniePobranie = OstatniePobranie(z->SN, RodzajDanych(maska), QString());
        // The list takes ownership and `z` is empty afterwards, so the job is reached through the
        // returned pointer.
        TRekZadanieDDD *dodane = m_zadania.dodaj(std::move(z));
        StanZTransmisji(*dodane);
        if (m_u.WlaczOdpytywanie)
            m_u.WlaczOdpytywanie();
    }
    // Once for the whole order, so the index and the file aren't rebuilt for each vehicle.
    PoZmianieListy();
}

// --- the console's commands ----------------------------------------------------------------------

void TKonsolaDDD::PonowTransmisje(const std::vector<int> &pozycje)
{
    const std::vector<int> wybrane = waznePozycje(pozycje, m_zadania.liczba());
    if (wybrane.empty())
        return;
    // Position 0 exists here, because a non-empty selection means the list isn't empty.
    std::int32_t najmniejszy = m_zadania[0]->Kolejnosc;
    for (const auto &z : m_zadania.lista())
        najmniejszy = std::min(najmniejszy, z->Kolejnosc);
    for (int i : wybrane) {
        TRekZadanieDDD &z = *m_zadania[i];
        // A running job keeps its progress and just moves forward. A waiting one forgets its last
        // download and its attempts, so it starts afresh.
        if (!z.Aktywne) {
            z.OstatniePobranie = 0;
            z.Proby = 0;
            z.Przerwa = kPrzerwa;
        }
        // The chosen jobs share one number below all others: with orders 5, 3, 8 a chosen job gets
        // 2. The vehicle ids don't change, so the index needs no rebuild.
        z.Kolejnosc = najmniejszy - 1;
    }
}

void TKonsolaDDD::UsunZadania(const std::vector<int> &pozycje)
{
    const std::vector<int> wybrane = waznePozycje(pozycje, m_zadania.liczba());
    if (wybrane.empty())
        return;
    // Jobs are first marked, then removed in a second pass, so the chosen positions stay valid
    // while they are used.
    for (int i : wybrane) {
        TRekZadanieDDD &z = *m_zadania[i];
        if (z.Aktywne) {
            // A running transfer is told to stop while the job still exists to give its serial
            // number.
            z.Aktywne = false;
            if (m_u.Kanal)
                m_u.Kanal->WyslijStop(z.SN);
        }
        z.IdPojazdu = TRekZadanieDDD::kUsuwane;
    }
    // Going from the end, a removal shifts just positions already visited.
    for (int i = m_zadania.liczba() - 1; i >= 0; --i)
        if (m_zadania[i]->IdPojazdu == TRekZadanieDDD::kUsuwane)
            m_zadania.usun(i);
    // Marking overwrote the vehicle ids and removal took jobs out of the list, so the index has to
    // be rebuilt before the next lookup.
    PoZmianieListy();
}
