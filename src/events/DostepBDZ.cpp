/*
 * Fills a list with one vehicle's older event records and moves such lists to and from .biz files.
 * A reading empties the list first, then takes one of two paths: light records, whose state blocks
 * and held positions are worked out here, or cached blocks, which bring their state blocks along
 * and at most have the ignition bit adjusted. The vehicle id and the period are public fields to
 * be set before a reading, and the zone alarm query uses the same period. Queries that need
 * ODostepXML report failure while it is null.
 */
#include "events/DostepBDZ.h"

#include "core/Cp1250.h"
#include "core/Logi.h"
#include "core/ObslXML.h"
#include "core/Oglowny.h"
#include "core/RoboczeDaty.h"
#include "core/RoboczeLiczby.h"
#include "core/RoboczeUrzadzenia.h"
#include "core/TextLines.h"
#include "events/CacheBDZ.h"
#include "events/ZapytanieNieaktCache.h"
#include "platform/UiServices.h"
#include "platform/ZapisPliku.h"
#include "server/DostepXML.h"
#include "server/KodDekodXML.h"
#include "server/TransmisjaDev.h"
#include "server/XMLDataRAW.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <cstring>

// An object claims this pointer in its constructor only while it is null, and its destructor
// resets it only if it is the holder, so a window's own instance can come and go without
// disturbing it.
TODostepBDZ *ODostepBDZ = nullptr;

namespace {

using R = TRekZdarzenieStare;

// The fuel of an older record from the analog channel that the vehicle's KSY21 names.
void paliwoZKanalu(std::int32_t idPojazdu, R &r)
{
    // These defaults stand when there is no vehicle cache: the channel then counts as disabled,
    // and both fuel fields are written as 0 rather than left as decoded.
    bool wlaczony = false, drugi = false;
    std::int32_t m1 = 0, m2 = 0;
    double wspolczynnik = 0;
    if (OCacheDanychB)
        OCacheDanychB->PojazdKSY21(idPojazdu, wlaczony, drugi, m1, m2, wspolczynnik);
    std::int32_t lpi = 0;
    if (wlaczony)
        lpi = r.czytaj<std::int32_t>(drugi ? R::kOffsetA3 : R::kOffsetC1);
    r.UstawLPI(lpi);
    // The raw reading is scaled by the factor over 100: a factor of 50 and a reading of 200 give
    // 100.0 here, while LPI keeps the raw 200.
    r.UstawLPL(wspolczynnik * lpi / 100.0);
}

// Trims the bytes and parses a whole decimal number: " 12 " gives 12, while empty text, "1.5" or a
// value beyond the int range gives def.
std::int32_t liczba(QByteArrayView v, std::int32_t def = 0)
{
    bool ok = false;
    const int n = v.toByteArray().trimmed().toInt(&ok);
    return ok ? n : def;
}

} // namespace

namespace DostepBDZ {

void CzytajAlarmyStref(const QByteArray &odpowiedz,
                       const std::function<std::int32_t(std::int32_t)> &idZSN,
                       std::vector<TRekAlarmuStrefy> &wynik)
{
    const QList<QByteArray> lines = velmo::splitLines(odpowiedz);
    int start = 0, first = -1, closing = -1;
    // nextBlockRange yields the first and closing line of a block, and start then moves past the
    // closing one, so no block is read twice.
    while (velmo::nextBlockRange(lines, "HALS", start, first, closing)) {
        start = closing + 1;
        TRekAlarmuStrefy a;
        for (int i = first; i <= closing; ++i) {
            QByteArray tag, v;
            if (!ObslXML::RozbierzLinie(lines[i], tag, v))
                continue;
            // Tags may come in any order, an unknown one is ignored and a repeated one overwrites
            // the earlier value. A missing tag keeps the record's default, so a block without SN
            // keeps vehicle id 0 and is dropped below. Without an idZSN function the id is 0 too,
            // which drops every block.
            if (tag == "SN")
                a.IdPojazdu = idZSN ? idZSN(liczba(v)) : 0;
            else if (tag == "IS")
                a.IS = liczba(v);
            else if (tag == "IO")
                a.IO = liczba(v);
            else if (tag == "CZ")
                a.Czas = std::max<TDateTime>(0, Robocze::TekstXMLNaDataCzas(v));
            else if (tag == "B1")
                a.B1 = liczba(v);
            else if (tag == "K1")
                a.K1 = liczba(v);
            else if (tag == "K2")
                a.K2 = liczba(v, 16777215);
            else if (tag == "OP1")
                a.OP1 = v.left(TRekAlarmuStrefy::kDlugoscOpisu);
            else if (tag == "LON")
                a.LON = Robocze::TekstNaLiczbeDef(v, 0);
            else if (tag == "LAT")
                a.LAT = Robocze::TekstNaLiczbeDef(v, 0);
        }
        if (a.IdPojazdu != 0 && a.IS != 0 && a.IO != 0)
            wynik.push_back(std::move(a));
    }
}

// "dane/trasa.2.biz" becomes "dane/trasa_v01.biz". The new file name has exactly one dot, so
// WersjaPlikuBiz reads "01" back from it.
QString NazwaZapisuBiz(const QString &path)
{
    // the rule cuts the file name only: "my.files/trasa.biz" keeps its folder
    const qsizetype slash = std::max(path.lastIndexOf(u'/'), path.lastIndexOf(u'\\'));
    // Without a separator lastIndexOf gives -1, so slash + 1 is 0: the folder is empty and the
    // whole path is the file name.
    const QString folder = path.left(slash + 1);
    QString name = path.mid(slash + 1);
    const qsizetype dot = name.indexOf(u'.');
    if (dot >= 0)
        name.truncate(dot);
    return folder + name + QStringLiteral("_v01.biz");
}

QString WersjaPlikuBiz(const QString &path)
{
    const qsizetype slash = std::max(path.lastIndexOf(u'/'), path.lastIndexOf(u'\\'));
    const QString name = path.mid(slash + 1);
    // In "trasa_v01.biz" the last dot is at index 9, so characters 7 and 8 give "01". In "1.biz"
    // it is at 1, too early for two characters, and a name without a dot gives -1 and the same
    // empty result.
    const qsizetype dot = name.lastIndexOf(u'.');
    if (dot < 2)
        return QString();
    return name.mid(dot - 2, 2);
}

void BlokStanowRAW(R &r, const TOCacheDanychB::OpisyWejsc &opisy)
{
    // The block starts zeroed, and n counts the entries written, not the inputs looked at: if only
    // inputs 2 and 5 yield an entry, they take numbers 1 and 2 without a gap.
    TBlokStanow blok{};
    int n = 0;
    for (int input = 1; input <= 12 && n < 16; ++input) {
        const TOCacheDanychB::TOpisWejscia &d = opisy[std::size_t(input - 1)];
        const std::optional<TWpisStanuBDZ> w = PomoceEV::WpisWejscia(d, std::uint32_t(r.Wejscia()), input);
        if (!w)
            continue;
        PomoceEV::ZapiszWpisStanu(blok, ++n, *w);
    }
    r.BlokStanow = blok;
}

void ZatrzymajPozycje(std::vector<R> &lista)
{
    if (lista.empty())
        return;
    // The position is kept as its four raw 16-bit parts, so a held record gets the accepted values
    // exactly, with no conversion between.
    std::array<std::int16_t, 4> przyjeta{
            lista.front().SzerokoscDDMM(), lista.front().SzerokoscUlamek(),
            lista.front().DlugoscDDMM(), lista.front().DlugoscUlamek()};
    int odliczanie = 0;
    for (R &r : lista) {
        if (!r.PozycjaPoprawna())
            odliczanie = 3;
        // The lowering follows the setting in the same pass. An invalid record goes from 3 to 2
        // and is held, the next valid one goes to 1 and is held, and the second valid one reaches
        // 0 and may be accepted. Another invalid record on the way starts again at 3.
        if (odliczanie > 0)
            --odliczanie;
        if (PomoceEV::StanZdarzeniaBit0(r) && odliczanie == 0) {
            przyjeta = {r.SzerokoscDDMM(), r.SzerokoscUlamek(), r.DlugoscDDMM(), r.DlugoscUlamek()};
        } else {
            r.UstawSzerokoscDDMM(przyjeta[0]);
            r.UstawSzerokoscUlamek(przyjeta[1]);
            r.UstawDlugoscDDMM(przyjeta[2]);
            r.UstawDlugoscUlamek(przyjeta[3]);
        }
    }
}

} // namespace DostepBDZ

TODostepBDZ::TODostepBDZ(QObject *parent)
    : QObject(parent)
{
    setObjectName(QStringLiteral("ODostepBDZ"));
    if (!ODostepBDZ)
        ODostepBDZ = this;
}

TODostepBDZ::~TODostepBDZ()
{
    if (ODostepBDZ == this)
        ODostepBDZ = nullptr;
}

// The injected cache wins over the global one, and a private one is created only when both are
// null. It is kept for later calls, and since the choice is made anew each time, a global cache
// that appears later takes over.
TOCacheBDZ *TODostepBDZ::cache()
{
    if (m_cache)
        return m_cache;
    if (OCacheBDZ)
        return OCacheBDZ;
    if (!m_wlasnyCache)
        m_wlasnyCache = std::make_unique<TOCacheBDZ>();
    return m_wlasnyCache.get();
}

int TODostepBDZ::PobierzZdarzenia(int wariant, bool rawDozwolony)
{
    ZwolnijZdarzenia();
    if (IdPojazdu < 1)
        return 1;
    // Without a vehicle cache the reading goes on with the default input descriptions and serial
    // 0.
    TOCacheDanychB::OpisyWejsc opisy = TOCacheDanychB::DomyslneOpisyWejsc();
    std::int32_t sn = 0;
    if (OCacheDanychB) {
        opisy = OCacheDanychB->OpisyWejscPojazdu(IdPojazdu);
        sn = OCacheDanychB->SNPojazdu(IdPojazdu);
    }

    const bool raw = rawDozwolony && oglowny && oglowny->VerBinXML.load() == 1
                     && oglowny->DaneRAW.load() == 1;
    if (raw) {
        int wynik = 0;
        if (m_lite) {
            wynik = m_lite(IdPojazdu, Od, Do, Zdarzenia);
        } else {
            TOXMLDataRAW dane;
            wynik = dane.PobierzZdarzeniaLite(QByteArray::number(IdPojazdu), Zdarzenia, Od, Do);
        }
        // Both steps also run when the transfer reports a failure, on whatever records it
        // delivered. The hold compares each record with those before it, so it relies on the
        // list's order.
        for (R &r : Zdarzenia)
            DostepBDZ::BlokStanowRAW(r, opisy);
        DostepBDZ::ZatrzymajPozycje(Zdarzenia);
        return wynik;
    }

    TOCacheBDZ *c = cache();
    bool akceptujNieaktualne = false;
    // Only an outdated period raises the question. Two of the three branches accept the outdated
    // data, but only NiePytajDzis also marks it as current in the cache; the default branch
    // accepts it for this call alone.
    if (c->PelnoscOkresu(sn, wariant, Od, Do) == TOCacheBDZ::Nieaktualne) {
        switch (velmo::ZapytajNiekompletnyCache(QString::fromUtf8(DostepBDZ::kTekstPytania))) {
        case velmo::OdpytajSerwer:
            // the user asked for the server: a last reading that covers the period must not
            // answer in its place
            c->Zapomnij(sn);
            break;
        case velmo::NiePytajDzis:
            c->UznajAktualne(sn, wariant, Od, Do);
            akceptujNieaktualne = true;
            break;
        default:
            akceptujNieaktualne = true;
            break;
        }
    }
    c->Pobierz(sn, wariant, akceptujNieaktualne, Od, Do);

    // Counting first gives the list its capacity and the progress bar its length: 250 matching
    // events make 2 steps, and the loop below advances at 100 and 200.
    std::size_t ile = 0;
    for (const TRekBlokZdarzeniaBDZ &b : c->Bloki)
        ile += b.Czas() >= Od && b.Czas() <= Do;
    velmo::UiServices &ui = velmo::ui();
    const int kroki = int(ile / 100);
    ui.progressShow(QString::fromUtf8(DostepBDZ::kTekstOdczytu), kroki);
    Zdarzenia.reserve(ile);
    const bool grupaZakresow = Robocze::CzySNUrzGrupaZakresow(sn);
    for (const TRekBlokZdarzeniaBDZ &b : c->Bloki) {
        // The cache may hold blocks outside the period, so this inclusive test has to agree with
        // the count above.
        const double t = b.Czas();
        if (t < Od || t > Do)
            continue;
        R &r = Zdarzenia.emplace_back();
        r.WczytajObraz(std::span<const std::uint8_t>(b.bajty.data(), R::kRozmiar));
        r.UstawNazweZBloku(b.Nazwa());
        r.BlokStanow.emplace();
        std::memcpy(r.BlokStanow->data(), b.Stany(), r.BlokStanow->size());
        if (!grupaZakresow) {
            // input 16 is the ignition of the older devices
            const std::int32_t w = r.Wejscia();
            // Bit 15 is copied into bit 0 and the other bits stay: 0x8000 becomes 0x8001, and
            // 0x0001 becomes 0. Code that reads the ignition from bit 0 then works for these
            // devices too.
            r.UstawWejscia((w & ~1) | ((w >> 15) & 1));
        }
        if (Zdarzenia.size() % 100 == 0)
            ui.progressStep(1);
    }
    ui.progressHide();
    return 0;
}

bool TODostepBDZ::PobierzDwaZdarzenia(std::int32_t idPojazdu, R &pierwsze, R &drugie,
                                      TDateTime czas1, TDateTime czas2)
{
    pierwsze.Resetuj();
    drugie.Resetuj();
    if (!ODostepXML)
        return false;
    QByteArray text;
    if (ODostepXML->NajblizszeZdarzenia(idPojazdu, czas1, czas2, text) != 200)
        return false;
    const QList<QByteArray> lines = velmo::splitLines(text);
    QList<QByteArray> blok;
    int za = 0;
    if (!ObslXML::NastepnyBlok(lines, "ZDARZENIE", blok, 0, za))
        return false;
    // From here the first record is filled even if the second block turns out to be missing, so a
    // caller must check the result before using either record.
    KodDekodXML::DekodujZdarzenie(blok, pierwsze);
    if (!ObslXML::NastepnyBlok(lines, "ZDARZENIE", blok, za + 1, za))
        return false;
    KodDekodXML::DekodujZdarzenie(blok, drugie);
    // The fuel comes last because paliwoZKanalu reads its channel out of the decoded record.
    if (czas1 != -1)
        paliwoZKanalu(idPojazdu, pierwsze);
    if (czas2 != -1)
        paliwoZKanalu(idPojazdu, drugie);
    return true;
}

bool TODostepBDZ::PobierzAlarmyStref(const QString &idPojazdow,
                                     std::vector<TRekAlarmuStrefy> &wynik, int *status)
{
    wynik.clear();
    if (status)
        *status = 0;
    QByteArrayList sns;
    // Tells an empty request from one with only unknown ids. "" and "," leave no parts, so all
    // vehicles are asked for, while "abc" or a single space counts as named and ends in false.
    bool podano = false;
    for (const QString &part : idPojazdow.split(u',', Qt::SkipEmptyParts)) {
        podano = true;
        bool ok = false;
        const int id = part.trimmed().toInt(&ok);
        if (!ok || id <= 0 || !OCacheDanychB)
            continue;
        const std::int32_t sn = OCacheDanychB->SNPojazdu(id);
        if (sn > 0)
            sns.append(QByteArray::number(sn));
    }
    // vehicles were named but none is known: the answer for all vehicles would be wrong
    if (podano && sns.isEmpty())
        return false;
    if (!ODostepXML)
        return false;
    QByteArray text;
    const int odpowiedz = ODostepXML->HistoryczneAlarmyStref(sns.join(','), Od, Do, text);
    if (status)
        *status = odpowiedz;
    if (odpowiedz != 200)
        return false;
    DostepBDZ::CzytajAlarmyStref(
            text,
            [](std::int32_t sn) { return OCacheDanychB ? OCacheDanychB->IdPojazduZSN(sn) : 0; },
            wynik);
    return true;
}

bool TODostepBDZ::AktualizujStany(std::vector<R> &lista)
{
    std::vector<R> stany;
    if (OTransmisjaDev)
        OTransmisjaDev->KopiaStanowPojazdow(stany);
    if (lista.empty()) {
        // The states are local copies, so they can be moved into the list once their blocks are
        // dropped.
        for (R &s : stany) {
            s.BlokStanow.reset();
            s.BlokDanych.reset();
            lista.push_back(std::move(s));
        }
        return true;
    }
    // The first state with the same id wins, and an entry without a match stays as it was.
    for (R &e : lista)
        for (const R &s : stany)
            if (s.IdZdarzenia() == e.IdZdarzenia()) {
                // the entry keeps the blocks it has
                std::optional<TBlokStanow> stanyWpisu = std::move(e.BlokStanow);
                std::optional<TBlokDanych> daneWpisu = std::move(e.BlokDanych);
                e.bajty = s.bajty;
                e.BlokStanow = std::move(stanyWpisu);
                e.BlokDanych = std::move(daneWpisu);
                break;
            }
    return true;
}

DostepBDZ::WynikBiz TODostepBDZ::ZapiszBiz(const QString &nazwa)
{
    QString path = nazwa;
    if (path.isEmpty()) {
        path = velmo::ui().chooseSaveFile(QStringLiteral("Zapis zdarzeń do pliku"),
                                          QStringLiteral("Plik zdarzeń (*.biz)"),
                                          QStringLiteral("biz"));
        if (path.isEmpty())
            return DostepBDZ::WynikBiz::Anulowano;
    }
    // This also applies to a name picked in the dialog, so the file written can differ from the
    // one chosen there.
    path = DostepBDZ::NazwaZapisuBiz(path);
    QSaveFile f(path);
    if (!f.open(QIODevice::WriteOnly)) {
        TraceBledow(QStringLiteral("Plik zdarzeń: nie można utworzyć ") + path);
        return DostepBDZ::WynikBiz::BladPliku;
    }
    for (const R &r : Zdarzenia) {
        const qint64 n = qint64(DostepBDZ::kRozmiarRekorduBiz);
        // Only the first 328 bytes of a record are stored, without its blocks. After a short
        // write, cancelWriting makes QSaveFile discard its temporary file, so a partial list
        // cannot replace an earlier one.
        if (f.write(reinterpret_cast<const char *>(r.bajty.data()), n) != n) {
            f.cancelWriting();
            break;
        }
    }
    if (!velmo::zatwierdzPlik(f)) {
        TraceBledow(QStringLiteral("Plik zdarzeń: błąd zapisu ") + path);
        return DostepBDZ::WynikBiz::BladPliku;
    }
    return DostepBDZ::WynikBiz::OK;
}

DostepBDZ::WynikBiz TODostepBDZ::WczytajBiz(const QString &nazwa)
{
    // The list is emptied before the dialog and the version check, so a cancelled or refused
    // reading leaves it empty.
    ZwolnijZdarzenia();
    QString path = nazwa;
    if (path.isEmpty()) {
        path = velmo::ui().chooseOpenFile(QStringLiteral("Odczyt zdarzeń z pliku"),
                                          QStringLiteral("Plik zdarzeń (*.biz)"));
        if (path.isEmpty())
            return DostepBDZ::WynikBiz::Anulowano;
    }
    if (DostepBDZ::WersjaPlikuBiz(path) != QStringLiteral("01"))
        return DostepBDZ::WynikBiz::InnaWersja;
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        TraceBledow(QStringLiteral("Plik zdarzeń: nie można otworzyć ") + path);
        return DostepBDZ::WynikBiz::BladPliku;
    }
    std::array<char, DostepBDZ::kRozmiarRekorduBiz> rekord{};
    for (;;) {
        // A file of 656 bytes gives two records and then 0, the normal end. One of 700 bytes gives
        // two records and a rest of 44, which counts as a read error, as does -1.
        const qint64 n = f.read(rekord.data(), qint64(rekord.size()));
        if (n == 0)
            return DostepBDZ::WynikBiz::OK;
        if (n != qint64(rekord.size())) {
            // the records before the failing one stay in the list
            TraceBledow(QStringLiteral("Plik zdarzeń: błąd odczytu ") + path);
            return DostepBDZ::WynikBiz::BladPliku;
        }
        R &r = Zdarzenia.emplace_back();
        r.WczytajObraz(std::span<const std::uint8_t>(
                reinterpret_cast<const std::uint8_t *>(rekord.data()), rekord.size()));
    }
}
