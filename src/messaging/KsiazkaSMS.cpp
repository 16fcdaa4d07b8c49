#include "messaging/KsiazkaSMS.h"

#include "core/Cp1250.h"
#include "core/RoboczeDaty.h"
#include "core/RoboczeTeksty.h"
#include "tables/BXML_Kierowcy.h"
#include "tables/BXML_Pojazdy.h"

#include <algorithm>
#include <cmath>

QString TKsiazkaSMS::Normalizuj(const QString &numer)
{
    return velmo::fromCp1250(Robocze::NumerTelefonu(velmo::toCp1250(numer)));
}

void TKsiazkaSMS::Zbuduj(const TOBXML_Pojazdy *pojazdy, const TOBXML_Kierowcy *kierowcy)
{
    m_indeks.clear();
    m_kontakty.clear();
    if (pojazdy) {
        for (const auto &p : pojazdy->Rekordy) {
            if (p->TK1.isEmpty())
                continue;
            auto k = std::make_unique<TRekKontakt>();
            k->Numer = Normalizuj(p->TK1).left(KomSMS::TRekEkran::kNumer);
            k->Nazwa = p->NAZWA.left(KomSMS::TRekEkran::kNazwa);
            k->Zrodlo = 2;
            m_kontakty.push_back(std::move(k));
        }
    }
    zbudujIndeks();
    if (kierowcy) {
        for (const auto &d : kierowcy->Rekordy) {
            if (d->S_T1.isEmpty())
                continue;
            const QString numer = Normalizuj(d->S_T1).left(KomSMS::TRekEkran::kNumer);
            if (auto *k = const_cast<TRekKontakt *>(szukaj(numer))) {
                k->Nazwa = d->S_NZ.left(KomSMS::TRekEkran::kNazwa);
                k->Zrodlo = 1;
            } else {
                auto n = std::make_unique<TRekKontakt>();
                n->Numer = numer;
                n->Nazwa = d->S_NZ.left(KomSMS::TRekEkran::kNazwa);
                n->Zrodlo = 1;
                m_kontakty.push_back(std::move(n));
            }
        }
    }
    zbudujIndeks();
}

void TKsiazkaSMS::ZbudujZPlikow(const QString &folder)
{
    TOBXML_Pojazdy pojazdy(nullptr, folder);
    pojazdy.Wczytaj();
    TOBXML_Kierowcy kierowcy(nullptr, folder);
    kierowcy.WczytajINapraw();
    Zbuduj(&pojazdy, &kierowcy);
}

void TKsiazkaSMS::zbudujIndeks()
{
    m_indeks.clear();
    for (const auto &k : m_kontakty)
        m_indeks.push_back(k.get());
    // numbers hold digits only, so the order of the texts is their byte order
    std::stable_sort(
            m_indeks.begin(), m_indeks.end(),
            [](const TRekKontakt *a, const TRekKontakt *b) { return a->Numer < b->Numer; });
}

const TRekKontakt *TKsiazkaSMS::szukaj(const QString &numer) const
{
    auto it = std::lower_bound(m_indeks.begin(), m_indeks.end(), numer,
                               [](const TRekKontakt *k, const QString &n) { return k->Numer < n; });
    return it != m_indeks.end() && (*it)->Numer == numer ? *it : nullptr;
}

const TRekKontakt *TKsiazkaSMS::ZnajdzKontakt(const QString &tekst) const
{
    return szukaj(Normalizuj(tekst));
}

QString TKsiazkaSMS::NazwaDlaNumeru(const QString &tekst) const
{
    const TRekKontakt *k = ZnajdzKontakt(tekst);
    return k ? k->Nazwa : tekst;
}

QString TKsiazkaSMS::NumerDlaNazwy(const QString &nazwa) const
{
    for (const auto &k : m_kontakty)
        if (k->Nazwa == nazwa)
            return k->Numer;
    return nazwa;
}

namespace KomSMS {

std::vector<KomSMS::TRekEkran> WybierzDoDrzewa(std::vector<KomSMS::TRekEkran> linie,
                                               TDateTime teraz)
{
    // by name in the byte order of its text, newest first within a name (equal times in the
    // order given): the lines grouped by name, the names sorted once
    QHash<QString, std::vector<std::size_t>> grupy;
    for (std::size_t i = 0; i < linie.size(); ++i)
        grupy[linie[i].Nazwa].push_back(i);
    std::vector<std::pair<QByteArray, const std::vector<std::size_t> *>> nazwy;
    nazwy.reserve(std::size_t(grupy.size()));
    for (auto it = grupy.begin(); it != grupy.end(); ++it)
        nazwy.emplace_back(velmo::toCp1250(it.key()), &it.value());
    std::sort(nazwy.begin(), nazwy.end(),
              [](const auto &a, const auto &b) { return a.first < b.first; });
    std::vector<KomSMS::TRekEkran> wziete;
    std::vector<std::size_t> kolejnosc;
    for (const auto &[klucz, grupa] : nazwy) {
        kolejnosc = *grupa;
        std::stable_sort(kolejnosc.begin(), kolejnosc.end(), [&](std::size_t a, std::size_t b) {
            return linie[a].Czas > linie[b].Czas;
        });
        int odebrane = 0, wyslane = 0;
        for (std::size_t i : kolejnosc) {
            KomSMS::TRekEkran &l = linie[i];
            const int n = l.Rodzaj == 2 ? ++odebrane : ++wyslane;
            if (n <= 3 || (n <= 15 && Robocze::RoznicaMinut(std::fabs(teraz - l.Czas)) < 720))
                wziete.push_back(std::move(l));
        }
    }
    return wziete;
}

QString NazwaWezla(const QString &tekst)
{
    const qsizetype p = tekst.indexOf(QLatin1Char('['));
    return p < 0 ? tekst : tekst.left(p);
}

void DodajDoDrzewa(TDrzewoSMS &drzewo, const KomSMS::TRekEkran &linia, bool nowe)
{
    // node texts are the names with marks, so the node of a name is the one whose text without
    // its marks is the name: the index keeps that for every node made here
    auto found = drzewo.indeks.constFind(linia.Nazwa);
    std::size_t i;
    if (found == drzewo.indeks.constEnd()) {
        i = drzewo.wezly.size();
        drzewo.wezly.push_back({linia.Nazwa, false, {}});
        drzewo.indeks.insert(linia.Nazwa, i);
    } else {
        i = *found;
    }
    TWezelSMS *it = &drzewo.wezly[i];
    const QString strzalki = linia.Rodzaj == 2 ? QStringLiteral("<<<") : QStringLiteral(">>>");
    it->dzieci.insert(it->dzieci.begin(),
                      strzalki + QStringLiteral(" [")
                              + QString::fromLatin1(Robocze::DataCzasTekst(linia.Czas))
                              + QStringLiteral("] ") + linia.Tresc);
    if (nowe && !it->rozwiniety) {
        if (!it->tekst.contains(QLatin1Char('[')))
            it->tekst += QStringLiteral("[+]");
        else
            it->tekst = it->tekst.left(it->tekst.size() - 1) + QStringLiteral("+]");
    }
}

TWynikRozmowy ZbudujRozmowe(const TOBXML_SMS &odebrane, const TOBXML_SMS &wyslane,
                            const QString &klucz, TDateTime &ostatnioOdebrany,
                            TDateTime &ostatnioWyslany, const TKsiazkaSMS &ksiazka)
{
    TWynikRozmowy w;
    // a long history holds few numbers: each is looked up once
    QHash<QString, QString> nazwy;
    auto nazwa = [&](const QString &nr) {
        auto it = nazwy.constFind(nr);
        if (it == nazwy.constEnd())
            it = nazwy.insert(nr, ksiazka.NazwaDlaNumeru(nr).left(KomSMS::TRekEkran::kNazwa));
        return *it;
    };
    auto przejdz = [&](const TOBXML_SMS &tabela, std::uint8_t rodzaj, TDateTime &znacznik) {
        for (const auto &r : tabela.Rekordy) {
            if (r->NR == klucz) {
                KomSMS::TRekEkran l;
                l.Rodzaj = rodzaj;
                l.Czas = r->DT;
                l.Tresc = r->TR;
                auto pos = std::upper_bound(
                        w.rozmowa.begin(), w.rozmowa.end(), l.Czas,
                        [](TDateTime t, const KomSMS::TRekEkran &e) { return t < e.Czas; });
                w.rozmowa.insert(pos, std::move(l));
            }
            if (r->DT > znacznik) {
                znacznik = r->DT;
                KomSMS::TRekEkran l;
                l.Rodzaj = rodzaj;
                l.Czas = r->DT;
                l.Tresc = r->TR;
                l.Numer = r->NR;
                l.Nazwa = nazwa(r->NR);
                w.doDrzewa.push_back(std::move(l));
            }
        }
    };
    przejdz(odebrane, 2, ostatnioOdebrany);
    przejdz(wyslane, 1, ostatnioWyslany);
    return w;
}

} // namespace KomSMS
