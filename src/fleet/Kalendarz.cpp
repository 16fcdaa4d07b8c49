/*
 * Stores calendar events with resources and labels, and tells views through the signal zmienione
 * that something changed. The storage owns the events; a pointer it hands out stays good until
 * that event is erased. Each event keeps its custom values in a list parallel to the storage's
 * field list, so DodajPole and Wstaw resize it. Wstaw, Zmien and Usun call their handler, if set,
 * and then powiadom, which emits at once or, between PoczatekZmian and KoniecZmian, only notes
 * that a signal is due.
 */
#include "fleet/Kalendarz.h"

#include <algorithm>

namespace velmo::kalendarz {

QVariant TZdarzenie::Pole(const QString &nazwa) const
{
    const int i = m_magazyn ? m_magazyn->IndeksPola(nazwa) : -1;
    return i < 0 ? QVariant() : m_pola[size_t(i)];
}

void TZdarzenie::UstawPole(const QString &nazwa, const QVariant &wartosc)
{
    const int i = m_magazyn ? m_magazyn->IndeksPola(nazwa) : -1;
    if (i >= 0)
        m_pola[size_t(i)] = wartosc;
}

void TZdarzenie::KopiujZ(const TZdarzenie &z)
{
    Start = z.Start;
    Czas = z.Czas;
    Temat = z.Temat;
    Wiadomosc = z.Wiadomosc;
    Miejsce = z.Miejsce;
    Zasob = z.Zasob;
    Etykieta = z.Etykieta;
    // Custom values are matched by position, which means the same field only within one storage;
    // events of different storages exchange just the standard fields.
    if (m_magazyn == z.m_magazyn)
        m_pola = z.m_pola;
}

TKalendarzMagazyn::TKalendarzMagazyn(QObject *parent)
    : QObject(parent)
{}

TKalendarzMagazyn::~TKalendarzMagazyn() = default;

void TKalendarzMagazyn::DodajPole(const QString &nazwa, TypPola typ)
{
    if (IndeksPola(nazwa) >= 0)
        return;
    // the name as defined and its lower case: look-ups by the defined spelling need no lowering
    m_indeksPol.insert(nazwa, int(m_pola.size()));
    m_indeksPol.insert(nazwa.toLower(), int(m_pola.size()));
    m_pola.push_back({nazwa, typ});
    // Stored events grow along, the new field reading as an invalid QVariant; without this Wg and
    // Pole would index past the end. Events still outside the storage are resized by Wstaw.
    for (auto &z : m_zdarzenia)
        z->m_pola.resize(m_pola.size());
}

int TKalendarzMagazyn::IndeksPola(const QString &nazwa) const
{
    // most look-ups use the name as it was defined: try it before lower-casing
    for (const QString &n : {nazwa, nazwa.toLower()}) {
        const auto it = m_indeksPol.constFind(n);
        if (it != m_indeksPol.constEnd())
            return it.value();
    }
    return -1;
}

std::unique_ptr<TZdarzenie> TKalendarzMagazyn::NoweZdarzenie() const
{
    auto z = std::make_unique<TZdarzenie>();
    z->m_magazyn = this;
    z->m_pola.resize(m_pola.size());
    return z;
}

TZdarzenie *TKalendarzMagazyn::Wstaw(std::unique_ptr<TZdarzenie> z)
{
    z->m_magazyn = this;
    z->m_pola.resize(m_pola.size());
    m_zdarzenia.push_back(std::move(z));
    TZdarzenie *w = m_zdarzenia.back().get();
    if (OnWstawione)
        OnWstawione(*w);
    powiadom();
    return w;
}

void TKalendarzMagazyn::Zmien(TZdarzenie *z)
{
    if (!z || !Zawiera(z))
        return;
    if (OnZmienione)
        OnZmienione(*z);
    powiadom();
}

bool TKalendarzMagazyn::Usun(TZdarzenie *z)
{
    if (!z || !Zawiera(z))
        return false;
    bool obsluzone = false;
    if (OnUsuwanie)
        OnUsuwanie(*z, obsluzone);
    bool usuniete = false;
    if (!obsluzone) {
        // The handler may have inserted or removed events, so the position is searched only now,
        // and comparing addresses finds nothing if the event is already gone.
        const auto it = std::find_if(m_zdarzenia.begin(), m_zdarzenia.end(),
                                     [z](const auto &p) { return p.get() == z; });
        if (it != m_zdarzenia.end()) {
            m_zdarzenia.erase(it);
            usuniete = true;
        }
    }
    powiadom();
    return usuniete;
}

void TKalendarzMagazyn::Wyczysc()
{
    m_zdarzenia.clear();
    powiadom();
}

bool TKalendarzMagazyn::Zawiera(const TZdarzenie *z) const
{
    return std::any_of(m_zdarzenia.begin(), m_zdarzenia.end(),
                       [z](const auto &p) { return p.get() == z; });
}

std::vector<TZdarzenie *> TKalendarzMagazyn::Wg(const QString &pole, std::int32_t wartosc) const
{
    std::vector<TZdarzenie *> v;
    const int i = IndeksPola(pole);
    if (i < 0)
        return v;
    for (const auto &z : m_zdarzenia)
        if (z->m_pola[size_t(i)].toInt() == wartosc)
            v.push_back(z.get());
    // Events with the same start stay in the order they were inserted.
    std::stable_sort(v.begin(), v.end(),
                     [](const TZdarzenie *a, const TZdarzenie *b) { return a->Start < b->Start; });
    return v;
}

std::vector<TZdarzenie *> TKalendarzMagazyn::WOkresie(TDateTime od, TDateTime do_) const
{
    std::vector<TZdarzenie *> v;
    for (const auto &z : m_zdarzenia) {
        const TZasob *r = ZasobWgId(z->Zasob);
        if (!r || !r->Widoczny)
            continue;
        // an event of no length still shows at its start
        if (z->Start < do_ && (z->Koniec() > od || z->Start >= od))
            v.push_back(z.get());
    }
    std::stable_sort(v.begin(), v.end(),
                     [](const TZdarzenie *a, const TZdarzenie *b) { return a->Start < b->Start; });
    return v;
}

void TKalendarzMagazyn::KoniecZmian()
{
    // Calls nest and only the outermost one emits, and only if powiadom was called meanwhile; a
    // call without a matching PoczatekZmian does nothing.
    if (m_zmiany > 0 && --m_zmiany == 0 && m_czeka) {
        // Reset before emitting, so a slot that opens its own bundle starts with no signal
        // pending.
        m_czeka = false;
        Q_EMIT zmienione();
    }
}

void TKalendarzMagazyn::powiadom()
{
    if (m_zmiany > 0) {
        m_czeka = true;
        return;
    }
    Q_EMIT zmienione();
}

void TKalendarzMagazyn::DodajZasob(std::int32_t id, const QString &nazwa, bool widoczny)
{
    m_zasoby.push_back({id, nazwa, widoczny});
    powiadom();
}

void TKalendarzMagazyn::UstawWidocznosc(std::int32_t id, bool widoczny)
{
    for (TZasob &r : m_zasoby)
        if (r.Id == id)
            r.Widoczny = widoczny;
    powiadom();
}

void TKalendarzMagazyn::UkryjWszystkieZasoby()
{
    for (TZasob &r : m_zasoby)
        r.Widoczny = false;
    powiadom();
}

// The pointer leads into m_zasoby and may dangle after the next DodajZasob, which can move the
// list.
const TZasob *TKalendarzMagazyn::ZasobWgId(std::int32_t id) const
{
    for (const TZasob &r : m_zasoby)
        if (r.Id == id)
            return &r;
    return nullptr;
}

std::vector<const TZasob *> TKalendarzMagazyn::WidoczneZasoby() const
{
    std::vector<const TZasob *> v;
    for (const TZasob &r : m_zasoby)
        if (r.Widoczny)
            v.push_back(&r);
    return v;
}

void TKalendarzMagazyn::UstawEtykiety(std::vector<TEtykieta> e)
{
    m_etykiety = std::move(e);
    powiadom();
}

int TKalendarzMagazyn::EtykietaWgKoloru(const QColor &c) const
{
    for (size_t i = 0; i < m_etykiety.size(); ++i)
        if (m_etykiety[i].Kolor == c)
            return int(i);
    return -1;
}

} // namespace velmo::kalendarz
