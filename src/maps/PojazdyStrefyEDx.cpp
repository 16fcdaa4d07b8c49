/*
 * Edits the zones of one vehicle: it keeps the zone table, the rows of the chosen serial number, a
 * working record and the contents of the window's controls. A zone comes into view by being copied
 * from the table to Robocza and from there to Kontrolki; Zastosuj takes the way back and saves the
 * table. Rows and Rekord point into the table, so whatever reloads or replaces records must be
 * followed by WczytajWiersze and PokazWybrana. Actions that change the zone in view first store
 * pending edits, because showing another zone overwrites them. The vehicle data and pickers come
 * through Uslugi, which can be replaced.
 */
#include "maps/PojazdyStrefyEDx.h"

#include "core/Cp1250.h"
#include "core/RoboczeBitmapy.h"
#include "core/RoboczeKomunikaty.h"
#include "core/RoboczeLiczby.h"
#include "core/RoboczeTeksty.h"
#include "events/CacheDanychB.h"
#include "platform/UiServices.h"
#include "server/NWPomocniczeSrv.h"
#include "tables/ExpImpXML.h"

#include <QSet>

#include <algorithm>

using namespace velmo;

namespace {

// A whole number as typed; anything that does not read is 0.
std::int32_t liczba(const QString &t)
{
    // Surrounding spaces are accepted, but the rest must be a whole number: " 12 " gives 12 and
    // "12,5" gives 0.
    bool ok = false;
    const int v = t.trimmed().toInt(&ok);
    return ok ? v : 0;
}

// A limit: empty or unreadable is "no limit", 255.
std::int32_t granica(const QString &t)
{
    // A typed 0 stays a real limit, so the missing one needs a value of its own; typing 255
    // therefore means the same as leaving the field empty.
    bool ok = false;
    const int v = t.trimmed().toInt(&ok);
    return ok ? v : 255;
}

// The inverse of granica: 255 is shown as an empty field and is read back as 255, so merely
// showing a zone does not make it look changed.
QString tekstGranicy(std::int32_t v)
{
    return v == 255 ? QString() : QString::number(v);
}

// Takes the text through the field's stored form and back, so that the working record holds what
// the field can hold and not a longer text.
QString cut(const QString &t, int capacity)
{
    return tekstPola(bajtyPola(t, capacity), capacity);
}

// Such ids are valid even when they are not positive, which is why TloWiersza asks here before it
// marks a row as having no object.
bool specjalnyObiekt(std::int32_t ido)
{
    return TOBXML_StrefyPobytu::StrefaSpecjalna(ido) || TOBXML_StrefyPobytu::CzyWyborSpecjalny(ido);
}

// A status may have no message for an export, hence the test; the import counterpart below gets a
// message for every status.
void pokazWysylke(int status)
{
    if (const auto k = ExpImpXML::KomunikatEksportu(status))
        Robocze::KomunikatOkna(0, 0, k->tekst, k->tytul);
}

void pokazPobranie(int status)
{
    const ExpImpXML::TKomunikat k = ExpImpXML::KomunikatImportu(status);
    Robocze::KomunikatOkna(0, 0, k.tekst, k.tytul);
}

} // namespace

// Installs the default services. They look at the global cache on each call and not here, so the
// cache may appear later or be absent. The two vehicle pickers get no default, and their callers
// treat a missing picker as nothing chosen.
TPojazdyStrefyEDxLogika::TPojazdyStrefyEDxLogika(const QString &folder)
    : m_tabela(std::make_unique<TOBXML_StrefyPobytu>(nullptr, folder))
{
    m_tabela->InicjujRekord(Robocza);
    Uslugi.snPojazdu = [](std::int32_t id) {
        return OCacheDanychB ? OCacheDanychB->SNPojazdu(id) : 0;
    };
    Uslugi.nazwaPojazdu = [](std::int32_t id) {
        return OCacheDanychB ? OCacheDanychB->NazwaPojazdu(id) : QString();
    };
    Uslugi.nazwyWejsc = [](std::int32_t id) {
        QStringList out;
        if (!OCacheDanychB)
            return out;
        const TOCacheDanychB::OpisyWejsc o = OCacheDanychB->OpisyWejscPojazdu(id);
        for (int i = 0; i < 12; ++i)
            out.push_back(o[size_t(i)].Nazwa);
        return out;
    };
    Uslugi.nazwyTermometrow = [](std::int32_t sn, QStringList &nazwy) {
        return NWPomocniczeSrv::NazwyTermometrow(sn, nazwy);
    };
    // Without the cache the id itself serves as the name, so the labels built from it still tell
    // different objects apart.
    Uslugi.nazwaObiektu = [](std::int32_t ido, std::int32_t) {
        return OCacheDanychB ? OCacheDanychB->NazwaObszaru(ido) : QString::number(ido);
    };
    for (int n = 1; n <= 6; ++n)
        Termometry.push_back(QStringLiteral("temp%1").arg(n));
}

TPojazdyStrefyEDxLogika::~TPojazdyStrefyEDxLogika() = default;

// The callback is optional, so the logic also runs with no window attached.
void TPojazdyStrefyEDxLogika::odswiez()
{
    if (Odswiez)
        Odswiez();
}

void TPojazdyStrefyEDxLogika::FormShow(std::int32_t zezw)
{
    // the background import leaves the zone table alone while the editor is open
    if (m_otwarty)
        return; // shown already: the table in memory is the one being edited
    // The optional doubles as the "already shown" mark tested above, and it stays filled until
    // FormClose.
    m_otwarty.emplace(otwarteEdytory().OtwartaEdycjaStref);
    m_tabela->WczytajAktualne();
    m_tabela->UzupelnijDatyIPowtorzoneId();
    // the load made new records: rows and the zone in view are read again
    Rekord = nullptr;
    WczytajWiersze();
    ListyOdbiorcow();
    // Bit 0 of the permissions decides about the SMS pages; the other bits are not looked at here.
    StronySMS = (zezw & 1) != 0;
    PokazWybrana();
}

// Ends the hold taken by FormShow, which lets the next FormShow load the table again. Edits still
// in the controls are not stored here.
void TPojazdyStrefyEDxLogika::FormClose()
{
    m_otwarty.reset();
}

// Must stay the mirror of CzytajRegule. A field read back there but not shown here would be
// overwritten with a stale control value at the next Zastosuj.
void TPojazdyStrefyEDxLogika::PokazRegule(const TRekBXML_StrefaPobytu &r)
{
    TKontrolkiStrefy &k = Kontrolki;
    k.Rodzaj = TOBXML_StrefyPobytu::Rodzaj(r);
    k.PowiadomienieMobilne = r.I_B1 & TOBXML_StrefyPobytu::kPowiadomienieMobilne;
    k.GenerowacAlarm = r.I_B1 & TOBXML_StrefyPobytu::kGenerowacAlarm;
    k.AktywnaGdyBrakInnych = r.I_B1 & TOBXML_StrefyPobytu::kTylkoGdyBrakInnych;
    k.MaxCzasPrzebyw = QString::number(r.I_TP);
    k.MaxCzasBezruch = QString::number(r.I_TV);
    // The braces fill each window by position, so the order here has to follow the member order of
    // the control's window type.
    for (size_t w = 0; w < 5; ++w)
        k.Okna[w] = {r.Okna[w].D_DOD, r.Okna[w].D_DDO, r.Okna[w].D_TOD, r.Okna[w].D_TDO};
    for (size_t d = 0; d < 7; ++d)
        k.Dni[d] = r.I_DTG & (1 << d);
    k.Opis = r.S_OP;
    k.Tlo = r.I_K1;
    k.Kolor = r.I_K2;
    // One word carries the whole input alarm: bits 0 to 11 for active inputs, bits 12 to 23 for
    // inactive ones and bit 30 for the switch. Input index 3 marked inactive is bit 15, that is
    // 32768.
    k.AlarmWejsc = r.I_AE & (1 << 30);
    for (size_t i = 0; i < 12; ++i) {
        k.Aktywne[i] = r.I_AE & (1 << i);
        k.Nieaktywne[i] = r.I_AE & (1 << (i + 12));
    }
    for (size_t i = 0; i < 6; ++i) {
        k.TempMin[i] = tekstGranicy(r.TempMin[i]);
        k.TempMax[i] = tekstGranicy(r.TempMax[i]);
    }
    k.TempI = r.I_TTI == 1;
    k.TylkoGdyJedzie = r.I_TTR == 1;
    k.CzasTemp = QString::number(r.I_AIT);
    k.WilgMin = tekstGranicy(r.I_MI3);
    k.WilgMax = tekstGranicy(r.I_MA3);
    k.CzasWilg = QString::number(r.I_WIT);
    k.ObrotyPonizej = QString::number(r.I_MR);
    k.CzasObrotowPonizej = QString::number(r.I_MRT);
    k.ObrotyPowyzej = QString::number(r.I_MX);
    k.CzasObrotowPowyzej = QString::number(r.I_MXT);
    k.Napiecie = QString::fromLatin1(Robocze::DziesiateNaTekst(r.I_MV));
    k.CzasNapiecia = QString::number(r.I_MVT);
    k.Dystrybutor = QString::number(r.I_DMP);
    k.ZanikGPRS = QString::number(r.I_ZGM);
    k.SmsNumer = r.S_SA;
    k.SmsTekst = r.S_ST;
    k.MailAdres = r.S_EA;
    k.MailTekst = r.S_ET;
}

// Writes the controls into the given record and leaves this object alone, so CzyZmieniona can use
// it on a copy. What no control shows, such as the object id, the name and the excluded
// categories, stays as the record had it.
void TPojazdyStrefyEDxLogika::CzytajRegule(TRekBXML_StrefaPobytu &r) const
{
    const TKontrolkiStrefy &k = Kontrolki;
    // Cleared first because everything below only adds bits; without this an unticked flag would
    // survive from the old value.
    r.I_B1 = 0;
    TOBXML_StrefyPobytu::UstawRodzaj(r, k.Rodzaj);
    if (k.PowiadomienieMobilne)
        r.I_B1 |= TOBXML_StrefyPobytu::kPowiadomienieMobilne;
    if (k.GenerowacAlarm)
        r.I_B1 |= TOBXML_StrefyPobytu::kGenerowacAlarm;
    if (k.AktywnaGdyBrakInnych)
        r.I_B1 |= TOBXML_StrefyPobytu::kTylkoGdyBrakInnych;
    r.I_TP = liczba(k.MaxCzasPrzebyw);
    r.I_TV = liczba(k.MaxCzasBezruch);
    for (size_t w = 0; w < 5; ++w)
        r.Okna[w] = {k.Okna[w].DataOd, k.Okna[w].CzasOd, k.Okna[w].DataDo, k.Okna[w].CzasDo};
    r.I_DTG = 0;
    // Day index d is bit d, so days 0 and 2 give 1 + 4 = 5 and a full week gives 127.
    for (size_t d = 0; d < 7; ++d)
        if (k.Dni[d])
            r.I_DTG |= 1 << d;
    r.S_OP = cut(k.Opis, TOBXML_StrefyPobytu::kOpis);
    r.I_K1 = k.Tlo;
    r.I_K2 = k.Kolor;
    r.I_AE = k.AlarmWejsc ? 1 << 30 : 0;
    for (size_t i = 0; i < 12; ++i) {
        if (k.Aktywne[i])
            r.I_AE |= 1 << i;
        if (k.Nieaktywne[i])
            r.I_AE |= 1 << (i + 12);
    }
    for (size_t i = 0; i < 6; ++i) {
        r.TempMin[i] = granica(k.TempMin[i]);
        r.TempMax[i] = granica(k.TempMax[i]);
    }
    r.I_TTI = k.TempI ? 1 : 0;
    r.I_TTR = k.TylkoGdyJedzie ? 1 : 0;
    r.I_AIT = liczba(k.CzasTemp);
    r.I_MI3 = granica(k.WilgMin);
    r.I_MA3 = granica(k.WilgMax);
    r.I_WIT = liczba(k.CzasWilg);
    r.I_MR = liczba(k.ObrotyPonizej);
    r.I_MRT = liczba(k.CzasObrotowPonizej);
    r.I_MX = liczba(k.ObrotyPowyzej);
    r.I_MXT = liczba(k.CzasObrotowPowyzej);
    r.I_MV = Robocze::TekstNaDziesiate(toCp1250(k.Napiecie.trimmed()));
    r.I_MVT = liczba(k.CzasNapiecia);
    r.I_DMP = liczba(k.Dystrybutor);
    r.I_ZGM = liczba(k.ZanikGPRS);
    for (size_t n = 0; n < 3; ++n) {
        r.S_SA[n] = cut(k.SmsNumer[n], TOBXML_StrefyPobytu::kNumerSMS);
        r.S_ST[n] = cut(k.SmsTekst[n], TOBXML_StrefyPobytu::kTekstSMS);
        r.S_EA[n] = cut(k.MailAdres[n], TOBXML_StrefyPobytu::kAdres);
        r.S_ET[n] = cut(k.MailTekst[n], TOBXML_StrefyPobytu::kTekstEmail);
    }
}

// Compares the working record with a copy that has taken in the controls. With no zone in view
// there is nowhere to store an edit, so nothing counts as changed.
bool TPojazdyStrefyEDxLogika::CzyZmieniona() const
{
    if (NazwaStrefy.isEmpty())
        return false;
    // The lists of areas and of excluded categories are written straight into Robocza, so the
    // comparison below would find both sides equal; these flags report them instead.
    if (ObszaryZmienione || WykluczoneZmienione)
        return true;
    TRekBXML_StrefaPobytu z = Robocza;
    CzytajRegule(z);
    // the text form holds every field the controls show, as it is stored
    QList<QByteArray> a, b;
    m_tabela->RekordDoTekstu(z, a);
    m_tabela->RekordDoTekstu(Robocza, b);
    return a != b;
}

// Reads the controls into Robocza, then copies the rule to the table's record, stamps the change
// time, saves and refreshes the matching row. With no zone in view, or when its name is no longer
// in the table, only Robocza is updated.
void TPojazdyStrefyEDxLogika::Zastosuj()
{
    CzytajRegule(Robocza);
    bool cleared = false;
    for (TOknoStrefy &w : Robocza.Okna) {
        // A window with either date unset is open on that side and has no order to check.
        if (w.D_DOD == -1 || w.D_DDO == -1)
            continue;
        // an end before the start: a time that is not set counts as its -1
        if (w.D_DDO + w.D_TDO < w.D_DOD + w.D_TOD) {
            // For example, a start of 45000 + 0.5 and an end on day 45000 with no time give 44999
            // < 45000.5, so the whole window is reset.
            w = TOknoStrefy{};
            cleared = true;
        }
    }
    // The controls still hold the rejected windows. Unless they are shown again, the next
    // CzyZmieniona would read them back and report a change.
    if (cleared)
        PokazRegule(Robocza);
    ObszaryZmienione = false;
    WykluczoneZmienione = false;
    const int i = m_tabela->IndeksSNNazwy(SN, NazwaStrefy);
    if (i < 0 || NazwaStrefy.isEmpty())
        return;
    TRekBXML_StrefaPobytu *r = m_tabela->Rekord(i);
    TOBXML_StrefyPobytu::KopiujRegule(*r, Robocza);
    r->XMODDATA = TOOgolnaBazaXML::CzasZmianyRekordu(*r);
    // Sorting may change the index found above, so from here on the record is known by its
    // pointer, which is also how its row is recognised.
    m_tabela->Sortuj();
    m_tabela->Zapisz();
    for (TRekWierszStrefy &w : Wiersze)
        if (w.Rekord == r)
            TOBXML_StrefyPobytu::KopiujRegule(w.Regula, *r);
    odswiez();
}

// Each row holds a copy of the rule for display and a pointer to the table's record. The pointers
// hold only as long as those records do, so this must run again after a load or an import.
void TPojazdyStrefyEDxLogika::WczytajWiersze()
{
    Wiersze.clear();
    for (int i = 0; i < m_tabela->LiczbaRekordow(); ++i) {
        TRekBXML_StrefaPobytu *r = m_tabela->Rekord(i);
        // Serial number 0 means no vehicle, so records stored with 0 are not listed.
        if (r->SN == SN && SN != 0)
            Wiersze.push_back({r->NAZWA, *r, r});
    }
    // Keeps the row inside the new list: row 5 of a list that now has 3 rows becomes 2, and an
    // empty list gives 0.
    BiezacyWiersz = std::clamp(BiezacyWiersz, 0, std::max(0, int(Wiersze.size()) - 1));
    odswiez();
}

// Brings the current row into view, or the default rule when there are no rows. It overwrites
// Robocza and the controls, so callers store pending edits beforehand.
void TPojazdyStrefyEDxLogika::PokazWybrana()
{
    if (!Wiersze.empty()) {
        if (BiezacyWiersz >= 0 && BiezacyWiersz < int(Wiersze.size())) {
            Rekord = nullptr;
            // The zone is looked up by serial number and name and not through the row's pointer,
            // so a zone that has left the table is noticed.
            const int i = m_tabela->IndeksSNNazwy(SN, Wiersze[size_t(BiezacyWiersz)].Nazwa);
            if (i >= 0) {
                Rekord = m_tabela->Rekord(i);
                Robocza = *Rekord;
                NazwaStrefy = Rekord->NAZWA;
                PokazRegule(Robocza);
            } else {
                // the zone has gone from the table: nothing in view, one empty row
                Wiersze.clear();
                NazwaStrefy.clear();
            }
            // Runs after Rekord is settled, because the labels depend on the object id of the
            // record in view.
            UstawWidokSpecjalnej();
            ObszaryZmienione = false;
            WykluczoneZmienione = false;
        }
    } else {
        DomyslnaRegula();
    }
    odswiez();
}

// The maximum stay field is reused by the special zones: the same number is litres for fuel loss
// and refuelling, and minutes of delay for the loss of GPRS or GPS. No record in view counts as id
// 0.
void TPojazdyStrefyEDxLogika::UstawWidokSpecjalnej()
{
    const std::int32_t ido = Rekord ? Rekord->I_IDO : 0;
    WidokSpecjalnej = true;
    switch (ido) {
    case TOBXML_StrefyPobytu::kAlarmUbytku:
        EtykietaMaxCzasu = QString(31, u' ') + QStringLiteral("Próg ubytku:");
        JednostkaMaxCzasu = QStringLiteral("L");
        break;
    case TOBXML_StrefyPobytu::kAlarmTankowania:
        EtykietaMaxCzasu = QString(31, u' ') + QStringLiteral("Próg tankowania:");
        JednostkaMaxCzasu = QStringLiteral("L");
        break;
    case TOBXML_StrefyPobytu::kZanikGPRS:
    case TOBXML_StrefyPobytu::kZanikGPS:
        EtykietaMaxCzasu = QString(27, u' ') + QStringLiteral("Generuj alarm po:");
        JednostkaMaxCzasu = QStringLiteral("min");
        break;
    default:
        WidokSpecjalnej = false;
        EtykietaMaxCzasu = QStringLiteral("Maksymalny czas przebywania:");
        JednostkaMaxCzasu = QStringLiteral("min");
    }
}

// Fills the controls when the vehicle has no zones. The empty name makes CzyZmieniona answer false
// and Zastosuj leave the table alone, so what is typed over these defaults is not stored.
void TPojazdyStrefyEDxLogika::DomyslnaRegula()
{
    NazwaStrefy.clear();
    Rekord = nullptr;
    Robocza.I_B1 = 1;
    Robocza.I_TP = 0;
    Robocza.I_TV = 0;
    Robocza.TempMin.fill(255);
    Robocza.TempMax.fill(255);
    Robocza.Okna.fill(TOknoStrefy{});
    // All seven day bits, 1 + 2 + 4 + 8 + 16 + 32 + 64.
    Robocza.I_DTG = 127;
    Robocza.I_K1 = kolorRGB(255, 255, 255);
    Robocza.I_K2 = 0;
    Robocza.S_OP.clear();
    for (size_t n = 0; n < 3; ++n) {
        Robocza.S_ST[n].clear();
        Robocza.S_ET[n].clear();
    }
    PokazRegule(Robocza);
    UstawWidokSpecjalnej();
}

// Gathers the phone numbers and mail addresses used by the zones of every vehicle in the table,
// each once. The sets have no stable order, so the lists are sorted at the end.
void TPojazdyStrefyEDxLogika::ListyOdbiorcow()
{
    QSet<QString> phones, mails;
    for (int i = 0; i < m_tabela->LiczbaRekordow(); ++i) {
        const TRekBXML_StrefaPobytu *r = m_tabela->Rekord(i);
        for (size_t n = 0; n < 3; ++n) {
            if (!r->S_SA[n].isEmpty())
                phones.insert(r->S_SA[n]);
            if (!r->S_EA[n].isEmpty())
                mails.insert(r->S_EA[n]);
        }
    }
    NumeryTelefonow = QStringList(phones.begin(), phones.end());
    AdresyEmail = QStringList(mails.begin(), mails.end());
    NumeryTelefonow.sort();
    AdresyEmail.sort();
}

bool TPojazdyStrefyEDxLogika::WybierzPojazd()
{
    // Has to come before SN changes, since Zastosuj finds the record by the current serial number.
    if (CzyZmieniona())
        Zastosuj();
    const std::int32_t id = Uslugi.wybierzPojazd ? Uslugi.wybierzPojazd() : 0;
    if (id <= 0)
        return false;
    IdPojazdu = id;
    SN = Uslugi.snPojazdu ? Uslugi.snPojazdu(id) : 0;
    NazwyWejsc = Uslugi.nazwyWejsc ? Uslugi.nazwyWejsc(id) : QStringList();
    NazwaPojazdu = Uslugi.nazwaPojazdu ? Uslugi.nazwaPojazdu(id) : QString();
    // The rows are rebuilt for the new serial number first; the current row is then set to the top
    // and shown from that list.
    WczytajWiersze();
    BiezacyWiersz = 0;
    PokazWybrana();
    QStringList names;
    // Names delivered with any status other than 200 are dropped, so a failed query cannot leave a
    // partial list.
    if (!Uslugi.nazwyTermometrow || Uslugi.nazwyTermometrow(SN, names) != 200)
        names.clear();
    Termometry.clear();
    for (int n = 0; n < 6; ++n) {
        const QString name = n < names.size() ? names[n] : QString();
        // There are always six entries: a missing or empty name becomes its number, so a single
        // name is followed by temp2 to temp6.
        Termometry.push_back(name.isEmpty() ? QStringLiteral("temp%1").arg(n + 1) : name);
    }
    odswiez();
    return true;
}

void TPojazdyStrefyEDxLogika::KliknietoWiersz(int wiersz)
{
    // The edits belong to the row being left, so they are stored while it is still the current
    // one.
    if (CzyZmieniona())
        Zastosuj();
    BiezacyWiersz = wiersz;
    PokazWybrana();
}

// Removes the current zone after a question, and from the server too if the user agrees. Pending
// edits are stored first, even though this zone is about to go.
void TPojazdyStrefyEDxLogika::Usun()
{
    if (CzyZmieniona())
        Zastosuj();
    if (Wiersze.empty() || BiezacyWiersz < 0 || BiezacyWiersz >= int(Wiersze.size()))
        return;
    if (!Robocze::Potwierdz())
        return;
    const int i = m_tabela->IndeksSNNazwy(SN, Wiersze[size_t(BiezacyWiersz)].Nazwa);
    if (i < 0)
        return;
    TRekBXML_StrefaPobytu *r = m_tabela->Rekord(i);
    bool removeHere = true;
    // Only a zone with a server id raises the second question. Answering no removes it here and
    // leaves the server's copy.
    if (r->XID > 0 && Robocze::Potwierdz(QStringLiteral("Czy usunąć również z serwera?"))) {
        const std::vector<TRekBXML_StrefaPobytu *> one{r};
        // a refusal keeps the zone, without a message
        removeHere = m_tabela->UsunNaSerwerze(one) == 200;
    }
    if (!removeHere)
        return;
    // The record is about to leave the table, so the view must let go of it first.
    if (Rekord == r)
        Rekord = nullptr;
    m_tabela->Usun(i);
    m_tabela->Sortuj();
    m_tabela->Zapisz();
    Wiersze.erase(Wiersze.begin() + BiezacyWiersz);
    // Removing the last of three rows moves the choice from row 2 to row 1; otherwise the row that
    // moved up into the place is chosen.
    BiezacyWiersz = std::clamp(BiezacyWiersz, 0, std::max(0, int(Wiersze.size()) - 1));
    // With no name nothing counts as changed, so the controls of the removed zone cannot be stored
    // during the refresh.
    NazwaStrefy.clear();
    odswiez();
    PokazWybrana();
}

void TPojazdyStrefyEDxLogika::EksportNaSerwer()
{
    if (!Robocze::Potwierdz())
        return;
    std::vector<TRekBXML_StrefaPobytu *> records;
    for (const TRekWierszStrefy &w : Wiersze)
        records.push_back(w.Rekord);
    const int s = m_tabela->WyslijNaSerwer(&records);
    if (s == 200)
        odswiez();
    pokazWysylke(s);
}

void TPojazdyStrefyEDxLogika::ImportZSerwera()
{
    if (!Robocze::Potwierdz())
        return;
    // The import is limited to the current vehicle, or has no such limit when none is chosen.
    const int s = m_tabela->PobierzZmianyZSerwera(SN > 0 ? QString::number(SN) : QString(), 0, 0);
    if (s == 200) {
        // An import can replace records the rows point to, so they are read again before anything
        // is shown. After a failed import the rows stay as they were.
        WczytajWiersze();
        BiezacyWiersz = 0;
        PokazWybrana();
    }
    pokazPobranie(s);
}

void TPojazdyStrefyEDxLogika::PrzyciskZastosuj()
{
    if (CzyZmieniona())
        Zastosuj();
}

// The synchronisation list works on the table, so edits that are still only in the controls are
// stored before it opens. PoListaSynchronizacji is its counterpart after closing.
void TPojazdyStrefyEDxLogika::PrzedListaSynchronizacji()
{
    if (CzyZmieniona())
        Zastosuj();
}

void TPojazdyStrefyEDxLogika::PoListaSynchronizacji()
{
    // the list may have removed or replaced records: the rows and the zone in view are read
    // again from the table
    Rekord = nullptr;
    WczytajWiersze();
    ListaSynchronizacjiPogrubiona = false;
    PokazWybrana();
}

// Leaves exactly one of the 24 input marks set. The input counts from 0, and a number outside 0 to
// 11 clears all marks but keeps the alarm on. Only the controls change; the record follows with
// Zastosuj.
void TPojazdyStrefyEDxLogika::UstawWejscie(int wejscie, bool aktywne)
{
    Kontrolki.AlarmWejsc = true;
    Kontrolki.Aktywne.fill(false);
    Kontrolki.Nieaktywne.fill(false);
    if (wejscie >= 0 && wejscie < 12)
        (aktywne ? Kontrolki.Aktywne : Kontrolki.Nieaktywne)[size_t(wejscie)] = true;
    odswiez();
}

QString TPojazdyStrefyEDxLogika::NumerSMS(const QString &tekst)
{
    return fromCp1250(Robocze::Prefiks48(toCp1250(tekst)));
}

QString TPojazdyStrefyEDxLogika::TekstWiersza(int wiersz) const
{
    if (wiersz < 0 || wiersz >= int(Wiersze.size()))
        return {};
    const TRekWierszStrefy &w = Wiersze[size_t(wiersz)];
    // A zone over chosen categories has no single object, so its row shows the three categories;
    // unused ones stay as empty places, as in [A,,].
    if (w.Regula.I_IDO == TOBXML_StrefyPobytu::kWybraneKategorie)
        return u'[' + w.Regula.S_KOK[0] + u',' + w.Regula.S_KOK[1] + u',' + w.Regula.S_KOK[2]
               + u']';
    return w.Nazwa;
}

TColor TPojazdyStrefyEDxLogika::TloWiersza(int wiersz, bool zaznaczony) const
{
    TColor c = kolorRGB(255, 255, 255);
    if (wiersz >= 0 && wiersz < int(Wiersze.size())) {
        const TRekWierszStrefy &w = Wiersze[size_t(wiersz)];
        // The object id comes from the row's copy, but the state colour below comes from the
        // table's record, so it follows changes made since the row was read.
        if (w.Regula.I_IDO <= 0 && !specjalnyObiekt(w.Regula.I_IDO))
            c = kolorRGB(255, 0, 0); // a zone over nothing the server knows
        else
            c = TOOgolnaBazaXML::KolorStanu(*w.Rekord);
    }
    return zaznaczony ? Robocze::SkalujKolor(c, 90) : c;
}

// --- adding and copying ------------------------------------------------------------------------

void TPojazdyStrefyEDxLogika::dodaj(const QString &kandydat, std::int32_t ido, std::int32_t tpp,
                                    std::int32_t maxCzas, const std::array<QString, 3> *kategorie)
{
    // A zone belongs to a serial number, and without one there is nothing to attach it to.
    if (SN <= 0)
        return;
    TRekBXML_StrefaPobytu &r = m_tabela->NowaStrefa(SN, kandydat, ido, tpp);
    r.I_TP = maxCzas;
    if (kategorie)
        for (size_t n = 0; n < 3; ++n)
            r.S_KOK[n] = cut((*kategorie)[n], TOBXML_StrefyPobytu::kKategoria);
    TRekBXML_StrefaPobytu *rec = &r;
    m_tabela->Sortuj();
    m_tabela->Zapisz();
    // The name is taken from the record and not from the candidate, so that later lookups by name
    // find it. The row goes to the end, whatever place sorting gave the record; the next
    // WczytajWiersze restores the table's order.
    Wiersze.push_back({rec->NAZWA, *rec, rec});
    odswiez();
    // an unapplied change of the zone in view is stored first, then the new one comes into view
    KliknietoWiersz(int(Wiersze.size()) - 1);
}

void TPojazdyStrefyEDxLogika::DodajStrefe(std::int32_t ido, std::int32_t tpp, const QString &tekst,
                                          std::int32_t maxCzas)
{
    dodaj(TOBXML_StrefyPobytu::NazwaStrefy(SN, tekst), ido, tpp, maxCzas, nullptr);
}

// An id that is not a special zone adds nothing. The zone's default threshold goes into the field
// that otherwise holds the maximum stay.
void TPojazdyStrefyEDxLogika::DodajSpecjalna(std::int32_t ido)
{
    const TStrefaSpecjalna *s = TOBXML_StrefyPobytu::StrefaSpecjalna(ido);
    if (s)
        dodaj(TOBXML_StrefyPobytu::NazwaStrefySpecjalnej(SN, *s), ido, 0, s->domyslnie, nullptr);
}

void TPojazdyStrefyEDxLogika::DodajObszar(std::int32_t wynik, const QString &nazwa,
                                          const std::array<QString, 3> &kat)
{
    if (wynik <= 0 && !TOBXML_StrefyPobytu::CzyWyborSpecjalny(wynik))
        return;
    // The categories are passed on only for the choice by categories; for other results they are
    // ignored.
    dodaj(TOBXML_StrefyPobytu::NazwaStrefy(SN, nazwa), wynik, 0, 0,
          wynik == TOBXML_StrefyPobytu::kWybraneKategorie ? &kat : nullptr);
}

void TPojazdyStrefyEDxLogika::WieleObszarow(const std::vector<std::int32_t> &wybrane)
{
    // Ids beyond the record's slots are ignored and the slots left over are set to 0, so a shorter
    // choice leaves nothing of the earlier one.
    for (size_t n = 0; n < Robocza.I_O.size(); ++n)
        Robocza.I_O[n] = n < wybrane.size() ? wybrane[n] : 0;
    ObszaryZmienione = true;
}

// Adds one copy of a zone under another serial number, without sorting or saving; the callers do
// that once at the end. The time is advanced for them, so copies made in one run get dates a
// second apart.
void TPojazdyStrefyEDxLogika::kopiujDla(std::int32_t sn, const TRekBXML_StrefaPobytu &zrodlo,
                                        TDateTime &t)
{
    auto r = m_tabela->NowyRekord();
    TOBXML_StrefyPobytu::KopiujRegule(*r, zrodlo);
    r->SN = sn;
    r->DATA = t;
    t += kSekunda;
    // The name begins with the serial number, so "1001;Baza" copied for 2002 becomes "2002;Baza".
    // Without a semicolon the position is -1 and the whole name is kept.
    const qsizetype semi = zrodlo.NAZWA.indexOf(u';');
    r->NAZWA = cut(QString::number(sn) + u';' + zrodlo.NAZWA.mid(semi + 1), kNazwaNaglowka);
    m_tabela->Dodaj(std::move(r));
}

// Replaces all zones of the chosen vehicles with those of the current one, on the server's side by
// removal and here by copies. DodajInnymWybrane is the gentler way, which keeps what the others
// have.
void TPojazdyStrefyEDxLogika::PrzydzielInnymToSamo()
{
    if (!Robocze::Potwierdz(QStringLiteral("Istniejące strefy dla wybranych pojazdów zostaną "
                                           "zastąpione nowymi. Czy napewno potwierdzasz?")))
        return;
    if (CzyZmieniona())
        Zastosuj();
    // copies of the zones as they are now: removing the targets' zones frees no source
    std::vector<TRekBXML_StrefaPobytu> sources;
    for (int i = 0; i < m_tabela->LiczbaRekordow(); ++i)
        if (m_tabela->Rekord(i)->SN == SN)
            sources.push_back(*m_tabela->Rekord(i));
    const std::vector<std::int32_t> ids = Uslugi.wybierzPojazdy ? Uslugi.wybierzPojazdy(IdPojazdu)
                                                                : std::vector<std::int32_t>{};
    TDateTime t = velmo::now();
    // the copies are local until sent: the caption reminds the user
    ListaSynchronizacjiPogrubiona = true;
    std::vector<std::int32_t> targets;
    QStringList serials;
    for (std::int32_t id : ids) {
        const std::int32_t sn = Uslugi.snPojazdu ? Uslugi.snPojazdu(id) : 0;
        targets.push_back(sn);
        serials.push_back(QString::number(sn));
    }
    ui().progressShow(QStringLiteral("Trwa usuwanie stref z serwera"), 0);
    if (!serials.isEmpty())
        m_tabela->UsunNaSerwerzeSN(serials.join(u',')); // the copies replace them whatever it says
    ui().progressHide();
    for (std::int32_t sn : targets) {
        // The source vehicle may be among the chosen ones. Removing its zones here would leave
        // Wiersze and Rekord pointing at freed records.
        if (sn == SN)
            continue;
        m_tabela->UsunJesli([sn](const TRekBXML_StrefaPobytu &r) { return r.SN == sn; });
        for (const TRekBXML_StrefaPobytu &src : sources)
            kopiujDla(sn, src, t);
    }
    if (!targets.empty()) {
        m_tabela->Sortuj();
        m_tabela->Zapisz();
    }
    odswiez();
}

// This label is the identity of a zone when zones are copied between vehicles: two zones with the
// same object name and description count as the same one.
QString TPojazdyStrefyEDxLogika::etykieta(const TRekBXML_StrefaPobytu &r) const
{
    const QString name = Uslugi.nazwaObiektu ? Uslugi.nazwaObiektu(r.I_IDO, r.I_TPP) : QString();
    return name + u';' + r.S_OP;
}

QStringList TPojazdyStrefyEDxLogika::EtykietyWierszy() const
{
    QStringList out;
    for (const TRekWierszStrefy &w : Wiersze)
        out.push_back(etykieta(w.Regula));
    return out;
}

void TPojazdyStrefyEDxLogika::DodajInnymWybrane(const QStringList &etykiety)
{
    if (etykiety.isEmpty())
        return; // an empty choice is a cancel
    const std::vector<std::int32_t> ids = Uslugi.wybierzPojazdy ? Uslugi.wybierzPojazdy(IdPojazdu)
                                                                : std::vector<std::int32_t>{};
    if (ids.empty())
        return;
    const QSet<QString> chosen(etykiety.begin(), etykiety.end());
    std::vector<TRekBXML_StrefaPobytu> sources;
    for (int i = 0; i < m_tabela->LiczbaRekordow(); ++i) {
        const TRekBXML_StrefaPobytu &r = *m_tabela->Rekord(i);
        // The labels chosen in the window are matched by building them again from the table, so
        // both sides must use etykieta.
        if (r.SN == SN && chosen.contains(etykieta(r)))
            sources.push_back(r);
    }
    TDateTime t = velmo::now();
    bool added = false;
    for (std::int32_t id : ids) {
        const std::int32_t sn = Uslugi.snPojazdu ? Uslugi.snPojazdu(id) : 0;
        if (sn == SN)
            continue;
        // The labels the target vehicle already has; a source zone with one of them is skipped, so
        // repeating the operation adds no duplicates.
        QSet<QString> has;
        for (int i = 0; i < m_tabela->LiczbaRekordow(); ++i)
            if (m_tabela->Rekord(i)->SN == sn)
                has.insert(etykieta(*m_tabela->Rekord(i)));
        for (const TRekBXML_StrefaPobytu &src : sources) {
            const QString label = etykieta(src);
            if (has.contains(label))
                continue;
            kopiujDla(sn, src, t);
            // Recorded at once, so two source zones with the same label give the target a single
            // copy.
            has.insert(label);
            added = true;
        }
    }
    if (added) {
        m_tabela->Sortuj();
        m_tabela->Zapisz();
    }
    Robocze::Komunikat(QStringLiteral("Wykonano. Należy jeszcze zsynchronizować z serwerem."),
                       QStringLiteral("Operacja zakończona"));
    odswiez();
}

// Collects the distinct values of the three categories, each in its own sorted list, from the
// areas that have bit 0 of L1 set. Empty categories are left out.
std::array<QStringList, 3> TPojazdyStrefyEDxLogika::ListyKategorii(const TOBXML_Obszary &obszary)
{
    std::array<QSet<QString>, 3> sets;
    for (int i = 0; i < obszary.LiczbaRekordow(); ++i) {
        const TRekObszary *a = obszary.Rekord(i);
        if (!(a->L1 & 1))
            continue;
        const QString k[3] = {a->K1, a->K2, a->K3};
        for (size_t n = 0; n < 3; ++n)
            if (!k[n].isEmpty())
                sets[n].insert(k[n]);
    }
    std::array<QStringList, 3> out;
    for (size_t n = 0; n < 3; ++n) {
        out[n] = QStringList(sets[n].begin(), sets[n].end());
        out[n].sort();
    }
    return out;
}

// Changes only the working record and raises the flag; the table gets the categories with the next
// Zastosuj.
void TPojazdyStrefyEDxLogika::UstawWykluczone(const std::array<QString, 3> &kategorie)
{
    for (size_t n = 0; n < 3; ++n)
        Robocza.S_WOK[n] = cut(kategorie[n], TOBXML_StrefyPobytu::kKategoria);
    WykluczoneZmienione = true;
}

void TPojazdyStrefyEDxLogika::WykluczoneNaWszystkie()
{
    if (!Robocze::Potwierdz(QStringLiteral("Obszary w których strefa nie obowiązuje zostaną "
                                           "przypisane do wszystkich stref tego pojazdu.\r"
                                           "Czy kontynuować?")))
        return;
    for (TRekWierszStrefy &w : Wiersze) {
        const int i = m_tabela->IndeksSNNazwy(SN, w.Nazwa);
        if (i < 0)
            continue;
        TRekBXML_StrefaPobytu *r = m_tabela->Rekord(i);
        // A zone that already has these categories keeps its change time and is not marked for
        // sending again.
        if (r->S_WOK == Robocza.S_WOK)
            continue;
        r->S_WOK = Robocza.S_WOK;
        // each changed zone counts as changed here, so that the next export sends it
        r->XMODDATA = TOOgolnaBazaXML::CzasZmianyRekordu(*r);
        w.Regula.S_WOK = r->S_WOK;
    }
    // The zone in view got its categories in the loop, but its other edits are still in the
    // controls, and this stores them.
    Zastosuj();
    m_tabela->Sortuj();
    m_tabela->Zapisz();
}
