/*
 * Keeps an order, the route name shown in the editor and the route table beside the order's file
 * in step with one another. The order is held by reference, so picking or editing a route changes
 * it at once, while the remaining texts reach it through Zatwierdz. eTrasa is the shared key: it
 * starts as the order's S_NTR, changes when a route is picked or renamed, and finds the route in
 * the table. That table is read on first use and saved after a route is added.
 */
#include "planning/Zlec24_EdZlec.h"

#include "core/RoboczeKomunikaty.h"
#include "planning/Zlec24_Trasy.h"

#include <QFileInfo>

#include <algorithm>
#include <set>

TZlec24EdZlec::TZlec24EdZlec(TRekBXML_Zlec24_Zlec &zlecenie, TOBXML_Zlec24_Zlec &tabela)
    : Zlecenie(zlecenie)
    , Tabela(tabela)
    , eTrasa(zlecenie.S_NTR)
{}

TZlec24EdZlec::TLadunek TZlec24EdZlec::RozbierzLadunek(const QString &linia)
{
    // Absent parts stay empty and a third bar stays in the weight: "Piasek" gives just a name,
    // "Piasek|12|3|x" gives "Piasek", "12" and "3|x".
    TLadunek l;
    const qsizetype p1 = linia.indexOf(QLatin1Char('|'));
    if (p1 < 0) {
        l.Nazwa = linia;
        return l;
    }
    l.Nazwa = linia.left(p1);
    const qsizetype p2 = linia.indexOf(QLatin1Char('|'), p1 + 1);
    if (p2 < 0) {
        l.Pojemnosc = linia.mid(p1 + 1);
        return l;
    }
    l.Pojemnosc = linia.mid(p1 + 1, p2 - p1 - 1);
    l.Waga = linia.mid(p2 + 1);
    return l;
}

QString TZlec24EdZlec::LiniaLadunku(const QString &nazwa, const QString &pojemnosc,
                                    const QString &waga)
{
    return nazwa + QLatin1Char('|') + pojemnosc + QLatin1Char('|') + waga;
}

QString TZlec24EdZlec::TekstLadunku(const QString &linia)
{
    const TLadunek l = RozbierzLadunek(linia);
    return l.Nazwa + QStringLiteral(" - ") + l.Pojemnosc + QStringLiteral(" - ") + l.Waga;
}

namespace {

// Sorted as the list boxes sort their lines: by text, letter case ignored.
QStringList posortowane(const std::set<QString> &teksty)
{
    QStringList l(teksty.begin(), teksty.end());
    // The set has removed exact duplicates and ordered the rest with case counted. The stable sort
    // keeps that order among texts equal without case, so "ABC" and "abc" both stay, "ABC" first.
    std::stable_sort(l.begin(), l.end(), [](const QString &a, const QString &b) {
        return QString::compare(a, b, Qt::CaseInsensitive) < 0;
    });
    return l;
}

} // namespace

QStringList TZlec24EdZlec::WypelnijNaczepy(const TOBXML_Zlec24_Zlec &tabela)
{
    std::set<QString> naczepy;
    for (const auto &z : tabela.Rekordy)
        if (!z->S_NCP.isEmpty())
            naczepy.insert(z->S_NCP);
    return posortowane(naczepy);
}

QStringList TZlec24EdZlec::NazwyLadunkow(const TOBXML_Zlec24_Zlec &tabela)
{
    std::set<QString> nazwy;
    for (const auto &z : tabela.Rekordy)
        for (const QString &linia : z->Ladunek)
            if (QString n = RozbierzLadunek(linia).Nazwa; !n.isEmpty())
                nazwy.insert(std::move(n));
    return posortowane(nazwy);
}

TOBXML_Zlec24_Trasy &TZlec24EdZlec::Trasy()
{
    if (!m_trasy) {
        m_trasy = std::make_unique<TOBXML_Zlec24_Trasy>(nullptr, QFileInfo(Tabela.PlikXML).path()
                                                                         + QLatin1Char('/'));
        m_trasy->Wczytaj();
    }
    return *m_trasy;
}

TRekBXML_Zlec24_Trasa *TZlec24EdZlec::TrasaEdytora()
{
    const int i = Trasy().IndeksNazwy(eTrasa);
    return i < 0 ? nullptr : Trasy().Rekord(i);
}

bool TZlec24EdZlec::WybranoTrase(const QString &nazwa)
{
    const int i = Trasy().IndeksNazwy(nazwa);
    if (i < 0)
        return false;
    const TRekBXML_Zlec24_Trasa &t = *Trasy().Rekord(i);
    // The lookup ignores case, so the table's spelling replaces the one passed in. S_NTR is not
    // touched here.
    eTrasa = t.NAZWA;
    Zlecenie.Punkty = t.Punkty;
    // a route without sub-licences leaves the order's own
    if (!t.Sublicencje.empty())
        Zlecenie.Sublicencje = t.Sublicencje;
    return true;
}

bool TZlec24EdZlec::TrasaInna(const TRekBXML_Zlec24_Trasa &trasa, const TRekBXML_Zlec24_Zlec &z)
{
    // Equal sizes must be established first, because the loop indexes both lists with one counter.
    // Sub-licences are not compared.
    if (trasa.Punkty.size() != z.Punkty.size())
        return true;
    for (std::size_t i = 0; i < z.Punkty.size(); ++i) {
        const TRekPunktTrasyZlec24 &a = trasa.Punkty[i], &b = z.Punkty[i];
        if (a.S_PA != b.S_PA || a.D_PB != b.D_PB || a.D_PC != b.D_PC || a.I_PD != b.I_PD
            || a.I_PE != b.I_PE)
            return true;
    }
    return false;
}

QString TZlec24EdZlec::UnikalnaNazwaTrasy(const QString &baza, const TOBXML_Zlec24_Trasy &trasy)
{
    auto wolna = [&](const QString &n) {
        return std::none_of(trasy.Rekordy.begin(), trasy.Rekordy.end(),
                            [&](const auto &r) { return r->NAZWA == n; });
    };
    // With "Warszawa1" taken, "Warszawa" becomes "Warszawa2"; once 1 to 20 are all taken, the
    // search goes on from "War1".
    for (int i = 1; i <= 20; ++i)
        if (const QString n = baza + QString::number(i); wolna(n))
            return n;
    const QString krotka = baza.left(3);
    for (int i = 1; i <= 1000; ++i)
        if (const QString n = krotka + QString::number(i); wolna(n))
            return n;
    return baza;
}

bool TZlec24EdZlec::zapiszTrasy()
{
    return TZlec24Trasy::ZapiszTrasy(Trasy());
}

int TZlec24EdZlec::UtworzTraseZeZlecenia()
{
    TOBXML_Zlec24_Trasy &t = Trasy();
    auto r = t.NowyRekord();
    r->NAZWA = Zlecenie.S_NTR.left(kNazwaTrasy);
    r->Punkty = Zlecenie.Punkty;
    t.Dodaj(std::move(r));
    t.Sortuj();
    zapiszTrasy();
    // The index is looked up after the sort, which may have moved the new record.
    return t.IndeksNazwy(eTrasa);
}

bool TZlec24EdZlec::ZapewnijTrase()
{
    const TRekBXML_Zlec24_Trasa *t = TrasaEdytora();
    if (!t) {
        UtworzTraseZeZlecenia();
        return true;
    }
    if (!TrasaInna(*t, Zlecenie))
        return true;
    if (!Robocze::Potwierdz(kTrasaInna))
        return false;
    // The stored route stays as it is and the order moves to a new name. S_NTR and eTrasa must
    // both change before the call below, which names the record from the first and searches by the
    // second.
    Zlecenie.S_NTR = UnikalnaNazwaTrasy(Zlecenie.S_NTR, Trasy()).left(kTekst);
    eTrasa = Zlecenie.S_NTR;
    UtworzTraseZeZlecenia();
    return true;
}

TRekBXML_Zlec24_Trasa *TZlec24EdZlec::TrasaDoEdycji()
{
    if (!ZapewnijTrase())
        return nullptr;
    // A fresh lookup is needed, since ZapewnijTrase may have added a record and changed eTrasa.
    return TrasaEdytora();
}

void TZlec24EdZlec::PoEdycjiTrasy(const TRekBXML_Zlec24_Trasa &trasa)
{
    Zlecenie.Punkty = trasa.Punkty;
}

void TZlec24EdZlec::Zatwierdz(const TPola &pola)
{
    // left() cuts without a message: a 70-character name is stored as its first 64 characters, a
    // shorter one unchanged.
    Zlecenie.S_NTR = eTrasa.left(kTekst);
    Zlecenie.S_NKR = pola.Kierowca.left(kTekst);
    Zlecenie.Ladunek = pola.Ladunek;
    Zlecenie.S_OPS = pola.Opis.left(kTekst);
    Zlecenie.S_TEL = pola.Telefon.left(kKrotki);
    Zlecenie.S_NCP = pola.Naczepa.left(kKrotki);
}
