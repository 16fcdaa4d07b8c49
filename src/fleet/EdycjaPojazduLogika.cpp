/*
 * Carries a vehicle's data from the in-memory base and the local tables into editable texts, and
 * writes confirmed changes back to both and to the server. SN picks the vehicle and must be set
 * before Wczytaj, which fills Pola and the icon and phone state that Zmiany later compares with
 * the vehicle. Zapisz writes local data first and sends the icon and the norm last. The copies to
 * other vehicles take their values from the same Pola and icon fields. Server commands go through
 * the replaceable functions in Serwer, and the settings table is loaded from disk anew for each
 * operation.
 */
#include "fleet/EdycjaPojazduLogika.h"

#include "core/Cp1250.h"
#include "core/Oglowny.h"
#include "events/CacheDanychB.h"
#include "fleet/UstawieniaKodowanie.h"
#include "server/DostepXML.h"
#include "server/NWPomocniczeSrv.h"
#include "server/WarstwaBaz.h"
#include "tables/BXML_OpisyPoj.h"
#include "tables/BXML_Pojazdy.h"
#include "tables/TabeleWspolne.h"

#include <QFile>

#include <algorithm>

namespace velmo::flota {

namespace {

constexpr int kEpDlugosc40 = 40;

// The cut comes after the conversion, so the limit counts Cp1250 bytes. That code page has one
// byte per character, so no character is split.
QByteArray epBajty(const QString &tekst)
{
    return velmo::toCp1250(tekst).left(kEpDlugosc40);
}

// The identifier field read as a whole number, 0 when it does not read.
std::int32_t epIdentyfikator(const QString &tekst)
{
    // toInt clears ok for empty text, for stray characters and for a value out of range, so " 15 "
    // gives 15 while "15a" gives 0.
    bool ok = false;
    const std::int32_t v = tekst.trimmed().toInt(&ok);
    return ok ? v : 0;
}

// True means that no file is left at the path: an empty path or a missing file counts as success,
// and only a failed removal gives false.
bool epUsunPlik(const QString &sciezka)
{
    return sciezka.isEmpty() || !QFile::exists(sciezka) || QFile::remove(sciezka);
}

} // namespace

// Fills the replaceable functions with their defaults. The lambdas read the global objects when
// they are called, not here, so the editor may be built before those exist. Without server access
// the two status commands return 0, which the callers do not take for the success value 200.
TEdycjaPojazduLogika::TEdycjaPojazduLogika(TOWarstwaBaz &baza, TOCacheDanychB *nazwy,
                                           QString folder)
    : m_baza(baza)
    , m_nazwy(nazwy)
    , m_folder(std::move(folder))
{
    Serwer.zapiszIkone = [](QByteArrayView sn, std::int32_t ikhi, std::int32_t iklo) {
        return ODostepXML ? ODostepXML->ZapiszIkonePojazdu(sn, ikhi, iklo) : 0;
    };
    Serwer.ustawKSYS = [](QByteArrayView sn, std::int32_t numer, std::int32_t wartosc) {
        return ODostepXML ? ODostepXML->UstawParametrKSYS(sn, numer, wartosc) : 0;
    };
    // The reply lines are dropped; callers get only the command's result.
    Serwer.wyslijRozkaz = [](const QList<QByteArray> &linie) {
        QList<QByteArray> odpowiedz;
        return NWPomocniczeSrv::WyslijRozkaz(linie, odpowiedz);
    };
    Serwer.wyslijOpisy = [](TOBXML_OpisyPoj &tabela, const std::vector<TRekOpisyPoj *> &plaster) {
        return tabela.WyslijNaSerwer(&plaster);
    };
    Serwer.pobierzOpisy = [](TOBXML_OpisyPoj &tabela) {
        return tabela.PobierzZmianyZSerwera(QString(), 0, 0);
    };
    opisy = [] { return glowny::TabelaOpisowPojazdow; };
    ustawZnacznikIkon = [](std::int32_t v) {
        if (oglowny)
            oglowny->ZnacznikIkon = v;
    };
}

const TRekWBPojazd *TEdycjaPojazduLogika::Pojazd() const
{
    return m_baza.PojazdWgSN(SN);
}

// The base owns its vehicle records as modifiable objects and hands them out read-only; the
// editor is the one writer of the fields it edits.
TRekWBPojazd *TEdycjaPojazduLogika::pojazdDoZmiany(std::int32_t sn) const
{
    return const_cast<TRekWBPojazd *>(m_baza.PojazdWgSN(sn));
}

std::shared_ptr<TOBXML_OpisyPoj> TEdycjaPojazduLogika::tabelaOpisow() const
{
    return opisy ? opisy() : nullptr;
}

// The distribution includes both ends, hence the minus one: the stamp lies in 0..99999. Called
// only after the server has accepted an icon with 200.
void TEdycjaPojazduLogika::znacznikIkon()
{
    std::uniform_int_distribution<std::int32_t> los(0, kGornaGranicaZnacznikaIkon - 1);
    if (ustawZnacznikIkon)
        ustawZnacznikIkon(los(Losowanie));
}

// The starting values for Zmiany are set here, so the change flags are cleared along with the
// load. PolaInfoZmienione is cleared even when the SN is unknown.
bool TEdycjaPojazduLogika::Wczytaj()
{
    PolaInfoZmienione = false;
    const TRekWBPojazd *p = Pojazd();
    if (!p)
        return false;
    Pola.nazwa = p->NazwaTekst();
    // A negative category id means no category and shows as an empty text.
    for (std::size_t k = 0; k < Pola.kategorie.size(); ++k)
        Pola.kategorie[k] = p->Kategorie[k] >= 0 ? m_baza.NazwaKategorii(p->Kategorie[k])
                                                 : QString();
    Pola.marka = velmo::fromCp1250(p->Marka);
    Pola.kolor = velmo::fromCp1250(p->Kolor);
    Pola.rejestracja = p->RejestracjaTekst();
    Pola.norma = UstawieniaKodowanie::KSY12NormaTekst(p->KSY12);
    Pola.co2 = UstawieniaKodowanie::KSY12CO2Tekst(p->KSY12);
    Pola.identyfikator = QString::number(p->Identyfikator);
    Pola.alarmy = p->BityAlarmowWejsc;
    IkHi = p->IKHI;
    IkLo = p->IKLO;
    IkonaZmieniona = false;
    PolaInfo = m_nazwy ? m_nazwy->PolaInfoPojazdu(p->Id) : p->PozycjeInformacji;
    // The phone comes from the local settings record, not from the in-memory vehicle; without such
    // a record it is empty. TelefonWczytany keeps the loaded text as the base for the change test.
    TOBXML_Pojazdy ustawienia(nullptr, m_folder);
    ustawienia.Wczytaj();
    const TRekPojazdy *u = ustawienia.PojazdWgSN(SN);
    Pola.telefon = u ? u->TK1 : QString();
    TelefonWczytany = Pola.telefon;
    return true;
}

// Compares the current fields with the vehicle as it stands, so the answer holds only until the
// vehicle is written. An unknown SN gives no changes.
TEdycjaPojazduLogika::TZmiany TEdycjaPojazduLogika::Zmiany() const
{
    TZmiany z;
    const TRekWBPojazd *p = Pojazd();
    if (!p)
        return z;
    // The stored word is decoded to texts and compared with the fields, the same way Wczytaj
    // filled them, so untouched fields compare equal.
    z.norma = Pola.norma != UstawieniaKodowanie::KSY12NormaTekst(p->KSY12)
              || Pola.co2 != UstawieniaKodowanie::KSY12CO2Tekst(p->KSY12);
    // The identifier is compared as a number: "007" equals a stored 7, and unreadable text equals
    // a stored 0.
    z.zapisac = PolaInfoZmienione || IkonaZmieniona || Pola.telefon != TelefonWczytany
                || Pola.alarmy != p->BityAlarmowWejsc
                || epIdentyfikator(Pola.identyfikator) != p->Identyfikator || z.norma;
    return z;
}

bool TEdycjaPojazduLogika::Zapisz()
{
    TRekWBPojazd *p = pojazdDoZmiany(SN);
    if (!p)
        return false;
    // Must be taken before the vehicle is overwritten below; afterwards the norm would compare
    // equal and its server command would be skipped.
    const TZmiany z = Zmiany();
    if (!z.zapisac)
        return false;
    const std::int32_t identyfikator = epIdentyfikator(Pola.identyfikator);

    // the description record, made with a local id on the vehicle's first save
    const std::shared_ptr<TOBXML_OpisyPoj> opisyPoj = tabelaOpisow();
    TRekOpisyPoj *opis = opisyPoj ? opisyPoj->OpisPojazdu(SN) : nullptr;
    if (opisyPoj && !opis) {
        auto nowy = opisyPoj->NowyRekord();
        nowy->XID = opisyPoj->NowyIdLokalny();
        nowy->SN = SN;
        nowy->NAZWA = QString::number(SN).left(kEpDlugosc40);
        opis = opisyPoj->Dodaj(std::move(nowy));
        opisyPoj->Sortuj();
    }

    // the in-memory vehicle
    p->Nazwa = epBajty(Pola.nazwa);
    // The category number passed along counts from 1, so Kategorie[0] goes with 1 and Kategorie[3]
    // with 4.
    for (std::size_t k = 0; k < Pola.kategorie.size(); ++k)
        p->Kategorie[k] = m_baza.IdKategorii(epBajty(Pola.kategorie[k]), std::int32_t(k) + 1);
    p->PozycjeInformacji = PolaInfo;
    p->BityAlarmowWejsc = Pola.alarmy;
    p->Identyfikator = identyfikator;
    p->Marka = epBajty(Pola.marka);
    p->Kolor = epBajty(Pola.kolor);
    p->Rejestracja = epBajty(Pola.rejestracja);
    p->TelefonKierowcy = Pola.telefon.left(TOBXML_Pojazdy::kTelefon);

    if (opis) {
        opis->S_NZ = Pola.nazwa.left(TOBXML_OpisyPoj::kTekst);
        opis->S_RJ = Pola.rejestracja.left(TOBXML_OpisyPoj::kTekst);
        // The bound is the record's own array, so S_K may not have more entries than the four in
        // Pola.kategorie. The same holds for K in the settings record.
        for (std::size_t k = 0; k < opis->S_K.size(); ++k)
            opis->S_K[k] = Pola.kategorie[k].left(TOBXML_OpisyPoj::kTekst);
        opis->S_MR = Pola.marka.left(TOBXML_OpisyPoj::kTekst);
        opis->S_KL = Pola.kolor.left(TOBXML_OpisyPoj::kTekst);
        opis->I_IT = identyfikator;
        // The modification stamp is set after the fields and before the save, so the saved record
        // carries it.
        opis->XMODDATA = TOOgolnaBazaXML::CzasZmianyRekordu(*opis);
        opisyPoj->UsunStarszeIZapisz();
    }

    p->KSY12 = UstawieniaKodowanie::KSY12Koduj(Pola.norma.toUtf8(), Pola.co2.toUtf8());
    if (IkonaZmieniona) {
        p->IKHI = IkHi;
        p->IKLO = IkLo;
    }

    // the local settings record
    {
        // The whole table is loaded before one record is changed, because Zapisz writes the table
        // back and the other vehicles' records must be in it.
        TOBXML_Pojazdy ustawienia(nullptr, m_folder);
        ustawienia.Wczytaj();
        TRekPojazdy *u = ustawienia.PojazdWgSN(SN);
        if (!u) {
            auto nowy = std::make_unique<TRekPojazdy>();
            ustawienia.InicjujRekord(*nowy);
            nowy->SN = SN;
            u = ustawienia.Dodaj(std::move(nowy));
            ustawienia.Sortuj();
        }
        u->NAZWA = Pola.nazwa.left(TOBXML_Pojazdy::kNazwa);
        u->TK1 = Pola.telefon.left(TOBXML_Pojazdy::kTelefon);
        for (std::size_t k = 0; k < u->K.size(); ++k)
            u->K[k] = Pola.kategorie[k].left(TOBXML_Pojazdy::kKategoria);
        u->ALW = Pola.alarmy;
        u->ZP = PolaInfo;
        if (IkonaZmieniona) {
            u->IK = IkHi;
            u->IKL = IkLo;
        }
        ustawienia.Zapisz();
    }
    // The saved phone becomes the new base, so a second save does not see it as changed.
    TelefonWczytany = Pola.telefon;

    // The cache is refreshed only after the vehicle holds its new values.
    if (m_nazwy) {
        m_nazwy->OdswiezPojazdy();
        m_nazwy->OdswiezKategorie();
    }

    // The stamp changes only on status 200. A refused icon does not alter the result of the save,
    // since the local copies are already written.
    if (IkonaZmieniona) {
        if (Serwer.zapiszIkone
            && Serwer.zapiszIkone(QByteArray::number(SN), IkHi, IkLo) == 200)
            znacznikIkon();
        IkonaZmieniona = false;
    }
    if (z.norma && Serwer.ustawKSYS)
        Serwer.ustawKSYS(QByteArray::number(SN), 12, p->KSY12);
    return true;
}

QList<QByteArray> TEdycjaPojazduLogika::LinieZmianyNazwy(std::int32_t sn, const QString &nazwa)
{
    return {QByteArrayLiteral("<ROZKAZ>ZmienAtrPojazd</ROZKAZ>"),
            "<SN>" + QByteArray::number(sn) + "</SN>", QByteArrayLiteral("<ATR>Nazwa</ATR>"),
            "<WAR>" + velmo::toCp1250(nazwa) + "</WAR>"};
}

// The server decides first: on any result but 0 the local name, the cache and the saved list stay
// as they were. Without a sender the result is -1.
int TEdycjaPojazduLogika::ZmienNazwe()
{
    if (!Serwer.wyslijRozkaz)
        return -1;
    const int wynik = Serwer.wyslijRozkaz(LinieZmianyNazwy(SN, Pola.nazwa));
    if (wynik != 0)
        return wynik;
    // the saved available-vehicles list would give the old name at the next login
    if (const QString lista = TODostepXML::SciezkaZapisanejListy(); !lista.isEmpty())
        QFile::remove(lista);
    if (TRekWBPojazd *p = pojazdDoZmiany(SN)) {
        p->Nazwa = epBajty(Pola.nazwa);
        // The cache gets the name read back from the vehicle, so both hold the same text cut to 40
        // bytes.
        if (m_nazwy)
            m_nazwy->UstawNazwePojazdu(p->Id, p->NazwaTekst());
    }
    return wynik;
}

std::vector<std::int32_t>
TEdycjaPojazduLogika::SNyWybranych(const std::vector<std::int32_t> &idPojazdow) const
{
    std::vector<std::int32_t> sny;
    for (const std::int32_t id : idPojazdow) {
        const std::int32_t sn = m_nazwy ? m_nazwy->SNPojazdu(id) : m_baza.SNPojazdu(id);
        if (sn > 0)
            sny.push_back(sn);
    }
    return sny;
}

// With the editor's SN 5, the list 5, 7, 0 gives just 7.
std::vector<std::int32_t> TEdycjaPojazduLogika::SNyInnych(const std::vector<std::int32_t> &sny) const
{
    std::vector<std::int32_t> inne;
    for (const std::int32_t sn : sny)
        if (sn > 0 && sn != SN)
            inne.push_back(sn);
    return inne;
}

QByteArray TEdycjaPojazduLogika::ListaSN(const std::vector<std::int32_t> &sny)
{
    QByteArrayList czesci;
    for (const std::int32_t sn : sny)
        czesci.push_back(QByteArray::number(sn));
    return czesci.join(',');
}

// Local records are changed for the whole list, the server gets only the other SNs, as the
// editor's own icon is sent by Zapisz. A vehicle without a settings record gets none here. The
// local save does not depend on the server's status.
int TEdycjaPojazduLogika::PrzypiszIkoneInnym(const std::vector<std::int32_t> &sny)
{
    TOBXML_Pojazdy ustawienia(nullptr, m_folder);
    ustawienia.Wczytaj();
    for (const std::int32_t sn : sny) {
        if (TRekWBPojazd *p = pojazdDoZmiany(sn)) {
            p->IKHI = IkHi;
            p->IKLO = IkLo;
        }
        if (TRekPojazdy *u = ustawienia.PojazdWgSN(sn)) {
            u->IK = IkHi;
            u->IKL = IkLo;
        }
    }
    ustawienia.Zapisz();
    const std::vector<std::int32_t> inne = SNyInnych(sny);
    if (inne.empty() || !Serwer.zapiszIkone)
        return -1;
    const int status = Serwer.zapiszIkone(ListaSN(inne), IkHi, IkLo);
    if (status == 200)
        znacznikIkon();
    return status;
}

int TEdycjaPojazduLogika::PrzypiszNormeInnym(const std::vector<std::int32_t> &sny)
{
    // Encoded once from the current texts, so every chosen vehicle and the server get the same
    // word.
    const std::int32_t ksy12
            = UstawieniaKodowanie::KSY12Koduj(Pola.norma.toUtf8(), Pola.co2.toUtf8());
    for (const std::int32_t sn : sny)
        if (TRekWBPojazd *p = pojazdDoZmiany(sn))
            p->KSY12 = ksy12;
    const std::vector<std::int32_t> inne = SNyInnych(sny);
    if (inne.empty() || !Serwer.ustawKSYS)
        return -1;
    return Serwer.ustawKSYS(ListaSN(inne), 12, ksy12);
}

void TEdycjaPojazduLogika::PrzypiszAlarmyInnym(const std::vector<std::int32_t> &sny)
{
    TOBXML_Pojazdy ustawienia(nullptr, m_folder);
    ustawienia.Wczytaj();
    for (const std::int32_t sn : sny) {
        if (TRekWBPojazd *p = pojazdDoZmiany(sn))
            p->BityAlarmowWejsc = Pola.alarmy;
        if (TRekPojazdy *u = ustawienia.PojazdWgSN(sn))
            u->ALW = Pola.alarmy;
    }
    ustawienia.Zapisz();
}

// A failed slice does not stop the export; it is just not counted in wyslane. For 120 records the
// slices are 51, 51 and 18, and if the second fails, 69 of 120 are counted.
TEdycjaPojazduLogika::TWynikEksportu
TEdycjaPojazduLogika::EksportujOpisy(const std::function<void()> &krok)
{
    TWynikEksportu w;
    const std::shared_ptr<TOBXML_OpisyPoj> tabela = tabelaOpisow();
    if (!tabela)
        return w;
    // the references taken first: a slice's save may drop older duplicates from the table
    std::vector<TRekOpisyPoj *> wszystkie;
    for (int i = 0; i < tabela->LiczbaRekordow(); ++i)
        wszystkie.push_back(tabela->Rekord(i));
    w.wszystkie = int(wszystkie.size());
    for (std::size_t i = 0; i < wszystkie.size(); i += kPlasterOpisow) {
        // The last slice ends at the list's end, so it may be shorter than the others.
        const std::size_t koniec = std::min(wszystkie.size(), i + kPlasterOpisow);
        const std::vector<TRekOpisyPoj *> plaster(wszystkie.begin() + std::ptrdiff_t(i),
                                                  wszystkie.begin() + std::ptrdiff_t(koniec));
        w.plastry.push_back(int(plaster.size()));
        if (Serwer.wyslijOpisy && Serwer.wyslijOpisy(*tabela, plaster) == 200)
            w.wyslane += int(plaster.size());
        if (krok)
            krok();
    }
    return w;
}

QString TEdycjaPojazduLogika::TekstNiedoboru(const TWynikEksportu &w)
{
    if (w.wyslane >= w.wszystkie)
        return {};
    return QStringLiteral("Nie wyeksportowano wszystkich opisów: %1/%2")
            .arg(w.wyslane)
            .arg(w.wszystkie);
}

// After the pull the loop covers the whole table, so identifiers already held locally are applied
// too, not just the pulled ones.
std::int32_t TEdycjaPojazduLogika::ImportujOpisy(bool usunLokalne)
{
    const std::shared_ptr<TOBXML_OpisyPoj> tabela = tabelaOpisow();
    if (!tabela)
        return 0;
    if (usunLokalne)
        tabela->UsunWszystkie();
    if (Serwer.pobierzOpisy)
        Serwer.pobierzOpisy(*tabela);
    std::int32_t wlasny = 0;
    for (int i = 0; i < tabela->LiczbaRekordow(); ++i) {
        const TRekOpisyPoj *r = tabela->Rekord(i);
        // Zero means no identifier; skipping it keeps the one the vehicle already has.
        if (r->I_IT == 0)
            continue;
        if (r->SN == SN)
            wlasny = r->I_IT;
        if (TRekWBPojazd *p = pojazdDoZmiany(r->SN))
            p->Identyfikator = r->I_IT;
    }
    if (m_nazwy)
        m_nazwy->OdswiezKategorie();
    return wlasny;
}

bool TEdycjaPojazduLogika::UsunTabeleLokalne(const QString &folder)
{
    // the program-wide copy first: nothing may write it back after its files are gone
    glowny::TabelaOpisowPojazdow.reset();
    // The two tables are built only to learn their file paths and are not loaded.
    const TOBXML_Pojazdy pojazdy(nullptr, folder);
    const TOBXML_OpisyPoj opisyPoj(nullptr, folder);
    bool ok = true;
    // The removal stands before "&& ok" so that each file is tried even after an earlier one
    // failed.
    for (const QString &plik :
         {pojazdy.PlikXML, pojazdy.PlikBin(), opisyPoj.PlikXML, opisyPoj.PlikBin()})
        ok = epUsunPlik(plik) && ok;
    return ok;
}

} // namespace velmo::flota
