#include "fleet/DefOkresZaawDBLogika.h"

#include "core/Cp1250.h"
#include "core/RoboczeKompresja.h"
#include "core/RoboczeKomunikaty.h"
#include "platform/UiServices.h"
#include "server/DostepXML.h"
#include "server/PolecenieTabel.h"
#include "server/WarstwaBaz.h"
#include "tables/TekstRekordu.h"

#include <QByteArrayView>

#include <algorithm>
#include <span>

using velmo::TColor;

namespace {

using TZakresyOkresuDB = std::array<std::uint8_t, TPozycjaOkresuDB::kBajty>;

bool okresyDB_takieSame(const QString &a, const QString &b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

// The first item of the name (names compared without case), -1 when none.
int okresyDB_pozycjaNazwy(const std::vector<TPozycjaOkresuDB> &pozycje, const QString &nazwa)
{
    for (std::size_t i = 0; i < pozycje.size(); ++i)
        if (okresyDB_takieSame(pozycje[i].Nazwa, nazwa))
            return int(i);
    return -1;
}

std::vector<TPojazdOkresuDB> okresyDB_pojazdyBazy()
{
    std::vector<TPojazdOkresuDB> out;
    if (!OWarstwaBaz)
        return out;
    for (const auto &p : OWarstwaBaz->Pojazdy())
        out.push_back({p->Id, p->SN, velmo::fromCp1250(p->Nazwa)});
    return out;
}

// The names in their order, a new one before the first greater one (equal names keep theirs).
template<class T, class Key>
void okresyDB_sortujWgNazwy(std::vector<T> &v, Key key)
{
    std::stable_sort(v.begin(), v.end(), [&](const T &a, const T &b) { return key(a) < key(b); });
}

} // namespace

TDefOkresZaawDBLogika::TDefOkresZaawDBLogika(const QString &folder)
    : Tabela(nullptr, folder)
    , m_folder(folder)
{
    Polecenia.Synchronizuj = [](const QList<QByteArray> &l) {
        return PolecenieTabel::SynchronizujOkresyZ(l);
    };
    Polecenia.SynchronizujPojazdy = [](const QList<QByteArray> &l) {
        return PolecenieTabel::SynchronizujPojazdyOkresowZ(l);
    };
    Polecenia.Usun = [](std::int32_t id) {
        return PolecenieTabel::UsunOkresZ(id);
    };
    Polecenia.Pobierz = [](QByteArray &t) {
        return PolecenieTabel::PobierzOkresyZ(t);
    };
    PojazdyBazy = okresyDB_pojazdyBazy;
}

// --- the hour ranges ---------------------------------------------------------------------------

TZakresyOkresuDB TDefOkresZaawDBLogika::ZakresyZPOG(QByteArrayView pog)
{
    // a short text leaves the missing bytes 0, as the stored form reads
    TZakresyOkresuDB z{};
    Robocze::HexNaBufor(pog, std::span<std::uint8_t>(z.data(), TPozycjaOkresuDB::kZapisane));
    return z;
}

QByteArray TDefOkresZaawDBLogika::POGZZakresow(const TZakresyOkresuDB &z)
{
    TZakresyOkresuDB kopia = z;
    // The 39th byte is the list's end: with 20 ranges painted it would hold the first slot of
    // the twentieth, which no reader takes, and the text would carry no terminator at all.
    kopia[TPozycjaOkresuDB::kZapisane - 1] = 255;
    return Robocze::BuforNaHex(QByteArrayView(reinterpret_cast<const char *>(kopia.data()),
                                              TPozycjaOkresuDB::kZapisane))
            .toUpper();
}

void TDefOkresZaawDBLogika::DopiszBajt(TZakresyOkresuDB &z, std::uint8_t bajt)
{
    for (std::size_t i = 0; i < z.size(); ++i)
        if (z[i] == 255) {
            z[i] = bajt;
            if (i + 1 < z.size())
                z[i + 1] = 255;
            return;
        }
    // no end mark left: the list is full and the byte is dropped
}

void TDefOkresZaawDBLogika::PozycjeNaSiatke(const std::vector<TPozycjaOkresuDB> &pozycje,
                                            std::array<TRekGodzinaOkresu, kGodzin> &godziny)
{
    godziny.fill(TRekGodzinaOkresu{});
    for (const TPozycjaOkresuDB &p : pozycje)
        for (int para = 0; para < TPozycjaOkresuDB::kPary; ++para) {
            const int od = p.Zakresy[std::size_t(2 * para)];
            int do_ = p.Zakresy[std::size_t(2 * para + 1)];
            if (od == 255 || do_ == 255)
                break;
            // a range from beyond the week names no slot; one reaching past it ends at Sunday 23 h
            if (od > kOstatniSlot)
                continue;
            do_ = std::min(do_, kOstatniSlot);
            for (int s = od; s <= do_; ++s) {
                TRekGodzinaOkresu &g = godziny[std::size_t(s)];
                g.Nazwa = p.Nazwa;
                g.Kolor = p.KolorTla;
                g.Zaznaczony = false;
            }
        }
}

void TDefOkresZaawDBLogika::SiatkaNaPozycje(const std::array<TRekGodzinaOkresu, kGodzin> &godziny,
                                            std::vector<TPozycjaOkresuDB> &pozycje)
{
    for (TPozycjaOkresuDB &p : pozycje)
        p.Zakresy[0] = 255;
    int otwarta = -1;
    for (int s = 0; s < kGodzin; ++s) {
        const QString &nazwa = godziny[std::size_t(s)].Nazwa;
        if (nazwa.isEmpty()) {
            if (otwarta >= 0)
                DopiszBajt(pozycje[std::size_t(otwarta)].Zakresy, std::uint8_t(s - 1));
            otwarta = -1;
            continue;
        }
        if (otwarta >= 0 && okresyDB_takieSame(pozycje[std::size_t(otwarta)].Nazwa, nazwa))
            continue;
        if (otwarta >= 0)
            DopiszBajt(pozycje[std::size_t(otwarta)].Zakresy, std::uint8_t(s - 1));
        otwarta = okresyDB_pozycjaNazwy(pozycje, nazwa);
        if (otwarta >= 0)
            DopiszBajt(pozycje[std::size_t(otwarta)].Zakresy, std::uint8_t(s));
    }
    if (otwarta >= 0)
        DopiszBajt(pozycje[std::size_t(otwarta)].Zakresy, std::uint8_t(kOstatniSlot));
}

// --- opening and the current period ------------------------------------------------------------

void TDefOkresZaawDBLogika::Otworz()
{
    Tabela.Wczytaj();
    Tabela.Sortuj();
}

void TDefOkresZaawDBLogika::odswiezSiatke()
{
    Siatka.Okresy.clear();
    for (const TPozycjaOkresuDB &p : Pozycje) {
        TRekOkresZaaw o;
        o.Nazwa = p.Nazwa;
        o.Kolor = p.KolorTla;
        o.KolorTekstu = p.KolorTekstu;
        Siatka.Okresy.push_back(std::move(o));
    }
}

void TDefOkresZaawDBLogika::StanPoczatkowy()
{
    BiezaceId = -1;
    Nazwa.clear();
    WczytajOkres();
}

void TDefOkresZaawDBLogika::WybierzOkres(std::int32_t id)
{
    if (id <= 0)
        return;
    BiezaceId = id;
    if (const TRekOkresyZ *d = Tabela.OkresWgId(id))
        Nazwa = d->NZ;
    WczytajOkres();
}

void TDefOkresZaawDBLogika::WczytajOkres()
{
    Siatka.Godziny.fill(TRekGodzinaOkresu{});
    Pozycje.clear();
    if (BiezaceId < 0) {
        KontrolkiAktywne = false;
        odswiezSiatke();
        return;
    }
    KontrolkiAktywne = true;
    if (const TRekOkresyZ *d = Tabela.OkresWgId(BiezaceId)) {
        Nazwa = d->NZ;
        for (const TRekPozycjaOkresu &p : d->Pozycje) {
            TPozycjaOkresuDB e;
            e.Nazwa = p.PNZ.left(kDlugoscNazwy);
            e.KolorTla = p.PKT;
            e.KolorTekstu = p.PKN;
            e.Zakresy = ZakresyZPOG(p.POG);
            Pozycje.push_back(std::move(e));
        }
    } else {
        Nazwa = QString::number(BiezaceId);
    }
    odswiezSiatke();
    PozycjeNaSiatke();
    ZastosujAktywny = false;
}

std::vector<std::pair<std::int32_t, QString>> TDefOkresZaawDBLogika::ListaOkresow() const
{
    std::vector<std::pair<std::int32_t, QString>> out;
    for (const auto &r : Tabela.Rekordy)
        out.emplace_back(r->ID, r->NZ);
    return out;
}

// --- items -------------------------------------------------------------------------------------

void TDefOkresZaawDBLogika::Dodaj(const QString &nazwa, TColor tlo, TColor tekst)
{
    ZastosujAktywny = true;
    if (nazwa.isEmpty())
        return;
    const int i = okresyDB_pozycjaNazwy(Pozycje, nazwa);
    if (i >= 0) {
        Pozycje[std::size_t(i)].KolorTla = tlo;
        Pozycje[std::size_t(i)].KolorTekstu = tekst;
        odswiezSiatke();
        PozycjeNaSiatke();
        return;
    }
    TPozycjaOkresuDB p;
    p.Nazwa = nazwa.left(kDlugoscNazwy);
    p.KolorTla = tlo;
    p.KolorTekstu = tekst;
    Pozycje.push_back(std::move(p));
    odswiezSiatke();
}

void TDefOkresZaawDBLogika::Edytuj(int indeks, const QString &nazwa, TColor tlo, TColor tekst)
{
    if (indeks < 0 || indeks >= int(Pozycje.size()))
        return;
    TPozycjaOkresuDB &p = Pozycje[std::size_t(indeks)];
    p.Nazwa = nazwa.left(kDlugoscNazwy);
    p.KolorTla = tlo;
    p.KolorTekstu = tekst;
    odswiezSiatke();
    PozycjeNaSiatke();
    ZastosujAktywny = true;
}

bool TDefOkresZaawDBLogika::UsunPozycje(int indeks)
{
    if (indeks < 0 || indeks >= int(Pozycje.size()) || !Robocze::Potwierdz())
        return false;
    Pozycje.erase(Pozycje.begin() + indeks);
    odswiezSiatke();
    PozycjeNaSiatke();
    ZastosujAktywny = true;
    return true;
}

void TDefOkresZaawDBLogika::Czysc()
{
    Siatka.Godziny.fill(TRekGodzinaOkresu{});
    ZastosujAktywny = true;
}

// --- periods -----------------------------------------------------------------------------------

bool TDefOkresZaawDBLogika::zPonowieniem(const std::function<int()> &wyslij)
{
    for (;;) {
        if (wyslij() == StatusXML::OK)
            return true;
        if (!Robocze::Potwierdz(kPytaniePonow))
            return false;
    }
}

void TDefOkresZaawDBLogika::Nowy(const QString &nazwa)
{
    auto d = std::make_unique<TRekOkresyZ>();
    d->ID = Tabela.NajwiekszeId() + 1;
    d->NZ = nazwa.left(kDlugoscNazwy);
    const std::int32_t id = d->ID;
    Tabela.Dodaj(std::move(d));
    Tabela.Sortuj();
    Tabela.Zapisz();
    BiezaceId = id;
    WczytajOkres();
}

bool TDefOkresZaawDBLogika::WyslijOkres()
{
    const TRekOkresyZ *d = Tabela.OkresWgId(BiezaceId);
    if (!d)
        return true;
    QList<QByteArray> linie;
    Tabela.RekordDoTekstu(*d, linie, velmo::CelTekstu::Serwer);
    const bool ok = zPonowieniem([&] { return Polecenia.Synchronizuj(linie); });
    if (ok)
        Tabela.Zapisz();
    else
        Otworz();
    return ok;
}

void TDefOkresZaawDBLogika::ZmienNazwe(const QString &nazwa)
{
    TRekOkresyZ *d = BiezaceId > 0 ? Tabela.OkresWgId(BiezaceId) : nullptr;
    if (!d)
        return;
    d->NZ = nazwa.left(kDlugoscNazwy);
    Nazwa = d->NZ;
    if (WyslijOkres())
        ZastosujAktywny = false;
}

bool TDefOkresZaawDBLogika::UsunOkres()
{
    if (BiezaceId <= 0 || !Robocze::Potwierdz())
        return false;
    const std::int32_t id = BiezaceId;
    if (!zPonowieniem([&] { return Polecenia.Usun(id); })) {
        Otworz();
        return false;
    }
    Tabela.UsunJesli([id](const TRekOkresyZ &r) { return r.ID == id; });
    Tabela.Sortuj();
    Tabela.Zapisz();
    StanPoczatkowy();
    return true;
}

void TDefOkresZaawDBLogika::ZapiszOkres()
{
    SiatkaNaPozycje();
    TRekOkresyZ *d = Tabela.OkresWgId(BiezaceId);
    if (!d) {
        Tabela.Zapisz();
        return;
    }
    d->Pozycje.clear();
    for (const TPozycjaOkresuDB &p : Pozycje)
        d->Pozycje.push_back(
                {p.Nazwa.left(kDlugoscNazwy), p.KolorTekstu, p.KolorTla, POGZZakresow(p.Zakresy)});
    // giving up reloads the table while the grid keeps what was painted
    if (WyslijOkres())
        ZastosujAktywny = false;
}

// --- vehicles ----------------------------------------------------------------------------------

std::int32_t TDefOkresZaawDBLogika::snPojazdu(std::int32_t id) const
{
    for (const TPojazdOkresuDB &p : PojazdyBazy())
        if (p.Id == id)
            return p.SN;
    return 0;
}

std::int32_t TDefOkresZaawDBLogika::idPojazdu(std::int32_t sn) const
{
    for (const TPojazdOkresuDB &p : PojazdyBazy())
        if (p.SN == sn)
            return p.Id;
    return 0;
}

std::vector<std::int32_t> TDefOkresZaawDBLogika::PojazdyOkresu() const
{
    std::vector<std::int32_t> ids;
    if (const TRekOkresyZ *d = Tabela.OkresWgId(BiezaceId))
        for (const auto &v : d->Pojazdy.lista())
            if (const std::int32_t id = idPojazdu(v->SN); id > 0)
                ids.push_back(id);
    return ids;
}

QList<QByteArray> TDefOkresZaawDBLogika::TekstPrzypisan(std::int32_t id) const
{
    QList<QByteArray> linie;
    auto dopisz = [&](const TRekOkresyZ &d) {
        velmo::TekstRekordu out;
        out.otwarcie(Tabela.Znacznik);
        out.liczba("ID", d.ID);
        std::vector<std::int32_t> sns;
        for (const auto &v : d.Pojazdy.lista())
            sns.push_back(v->SN);
        std::sort(sns.begin(), sns.end());
        for (std::int32_t sn : sns)
            out.liczba("SNP", sn);
        out.zamkniecie(Tabela.Znacznik);
        for (QByteArrayView l : velmo::linieTekstu(out.tekst()))
            linie.append(l.toByteArray());
    };
    if (id > 0) {
        if (const TRekOkresyZ *d = Tabela.OkresWgId(id))
            dopisz(*d);
    } else {
        for (const auto &r : Tabela.Rekordy)
            dopisz(*r);
    }
    return linie;
}

bool TDefOkresZaawDBLogika::WyslijPrzypisania(std::int32_t id)
{
    const QList<QByteArray> linie = TekstPrzypisan(id);
    const bool ok = zPonowieniem([&] {
        // an empty text is not sent, and counts as a failure
        if (linie.isEmpty())
            return int(StatusXML::NieWyslane);
        velmo::ui().setBusyCursor(true);
        const int s = Polecenia.SynchronizujPojazdy(linie);
        velmo::ui().setBusyCursor(false);
        return s;
    });
    if (ok)
        Tabela.Zapisz();
    else
        Otworz();
    return ok;
}

void TDefOkresZaawDBLogika::PrzypiszPojazdy(const std::vector<std::int32_t> &wybrane)
{
    TRekOkresyZ *d = Tabela.OkresWgId(BiezaceId);
    if (!d || wybrane.empty())
        return;
    std::vector<std::int32_t> sns;
    for (std::int32_t id : wybrane)
        if (const std::int32_t sn = snPojazdu(id); sn > 0)
            sns.push_back(sn);
    std::sort(sns.begin(), sns.end());
    sns.erase(std::unique(sns.begin(), sns.end()), sns.end());
    d->Pojazdy.oproznij();
    for (std::int32_t sn : sns)
        d->Pojazdy.utworz(TRekPojazdOkresu{sn, 'X'});
    d->Pojazdy.buduj();
    WyslijPrzypisania(BiezaceId);
}

void TDefOkresZaawDBLogika::UsunPojazdomOkres(const std::vector<std::int32_t> &wybrane)
{
    TRekOkresyZ *d = Tabela.OkresWgId(BiezaceId);
    if (!d || wybrane.empty())
        return;
    std::vector<std::int32_t> usuwane;
    for (std::int32_t id : wybrane)
        usuwane.push_back(snPojazdu(id));
    std::vector<std::int32_t> zostaja;
    for (const auto &v : d->Pojazdy.lista())
        if (std::find(usuwane.begin(), usuwane.end(), v->SN) == usuwane.end())
            zostaja.push_back(v->SN);
    d->Pojazdy.oproznij();
    for (std::int32_t sn : zostaja)
        d->Pojazdy.utworz(TRekPojazdOkresu{sn, 'X'});
    d->Pojazdy.buduj();
    WyslijPrzypisania(BiezaceId);
}

TListaPrzypisanOkresow TDefOkresZaawDBLogika::ListaPrzypisan() const
{
    TListaPrzypisanOkresow l;
    for (const TPojazdOkresuDB &p : PojazdyBazy()) {
        TPrzypisanieOkresu w;
        w.IdPojazdu = p.Id;
        w.SN = p.SN;
        w.NazwaPojazdu = p.Nazwa.left(kDlugoscNazwy);
        // when several periods list the vehicle, the last in table order wins
        for (const auto &r : Tabela.Rekordy)
            for (const auto &v : r->Pojazdy.lista())
                if (v->SN == p.SN) {
                    w.IdOkresu = r->ID;
                    w.NazwaOkresu = r->NZ.left(kDlugoscNazwy);
                }
        l.Wiersze.push_back(std::move(w));
    }
    okresyDB_sortujWgNazwy(l.Wiersze, [](const TPrzypisanieOkresu &w) { return w.NazwaPojazdu; });
    l.Okresy = ListaOkresow();
    okresyDB_sortujWgNazwy(l.Okresy, [](const auto &o) { return o.second; });
    return l;
}

void TDefOkresZaawDBLogika::PrzyjmijListePrzypisan(const TListaPrzypisanOkresow &lista)
{
    if (std::none_of(lista.Wiersze.begin(), lista.Wiersze.end(),
                     [](const TPrzypisanieOkresu &w) { return w.Zmieniony; }))
        return;
    // every list rebuilt from the rows: a vehicle no longer in the base loses its period here
    for (const auto &r : Tabela.Rekordy) {
        r->Pojazdy.oproznij();
        std::vector<std::int32_t> sns;
        for (const TPrzypisanieOkresu &w : lista.Wiersze)
            if (w.IdOkresu == r->ID && w.SN > 0)
                sns.push_back(w.SN);
        std::sort(sns.begin(), sns.end());
        sns.erase(std::unique(sns.begin(), sns.end()), sns.end());
        for (std::int32_t sn : sns)
            r->Pojazdy.utworz(TRekPojazdOkresu{sn, 'X'});
        r->Pojazdy.buduj();
    }
    WyslijPrzypisania(-1);
}

// --- the whole table ---------------------------------------------------------------------------

bool TDefOkresZaawDBLogika::Importuj()
{
    if (!Robocze::Potwierdz(kPytanieImport))
        return false;
    QByteArray tekst;
    velmo::ui().setBusyCursor(true);
    const bool ok = Polecenia.Pobierz(tekst);
    velmo::ui().setBusyCursor(false);
    if (ok) {
        std::vector<std::unique_ptr<TRekOkresyZ>> nowe;
        const std::vector<QByteArrayView> linie = velmo::linieTekstu(tekst);
        velmo::dlaBlokow(std::span<const QByteArrayView>(linie), Tabela.Znacznik,
                         [&](velmo::LinieBloku blok) {
                             if (auto r = Tabela.TekstDoRekordu(blok))
                                 nowe.push_back(std::move(r));
                         });
        Tabela.UsunWszystkie();
        for (auto &r : nowe)
            Tabela.Dodaj(std::move(r));
        Tabela.Sortuj();
        Tabela.Zapisz();
    }
    StanPoczatkowy();
    return ok;
}

void TDefOkresZaawDBLogika::UaktualnijCalosc()
{
    if (!Robocze::Potwierdz())
        return;
    QList<QByteArray> linie;
    for (const auto &r : Tabela.Rekordy) {
        // each definition after a line end of its own
        QList<QByteArray> rekord;
        Tabela.RekordDoTekstu(*r, rekord, velmo::CelTekstu::Serwer);
        linie.append(QByteArray());
        linie.append(rekord);
    }
    const int s = Polecenia.Synchronizuj(linie);
    if (s == StatusXML::OK)
        velmo::ui().showMessage(QStringLiteral("Okresy zostały wysłane do serwera"),
                                QStringLiteral("Gotowe"), velmo::MessageKind::Information);
    else
        velmo::ui().showMessage(QStringLiteral("Wystąpił problem: ") + QString::number(s),
                                QStringLiteral("Problem"), velmo::MessageKind::Warning);
}
