#include "tables/WyborZBazyXML.h"

#include "core/Cp1250.h"
#include "core/RoboczeTeksty.h"
#include "tables/BXML_Kierowcy.h"
#include "tables/BXML_OkresyZ.h"
#include "tables/BXML_Zlec24_Trasy.h"

#include <QColor>

#include <algorithm>
#include <cmath>
#include <mutex>

namespace velmo {

namespace {
std::mutex g_routesMutex;
std::function<std::vector<TrasaDoWyboru>()> g_routes;
} // namespace

void ustawListeTrasZapisanych(std::function<std::vector<TrasaDoWyboru>()> lista)
{
    std::lock_guard lock(g_routesMutex);
    g_routes = std::move(lista);
}

std::vector<TrasaDoWyboru> listaTrasZapisanych()
{
    std::function<std::vector<TrasaDoWyboru>()> f;
    {
        std::lock_guard lock(g_routesMutex);
        f = g_routes;
    }
    return f ? f() : std::vector<TrasaDoWyboru>{};
}

RecordPickerModel::RecordPickerModel(QObject *parent)
    : QAbstractTableModel(parent)
{}

void RecordPickerModel::ustawWpisy(std::vector<Wpis> wpisy)
{
    beginResetModel();
    m_wszystkie = std::move(wpisy);
    m_widoczne.clear();
    endResetModel();
}

void RecordPickerModel::wyczysc()
{
    ustawWpisy({});
}

namespace {
QByteArray liniaListy(const QString &nazwa, std::int32_t id)
{
    Robocze::TRekWierszListy w;
    Robocze::WierszListyInit(w);
    w.Nazwa = toCp1250(nazwa);
    w.Id = id;
    w.Liczba2 = 0;
    return Robocze::WierszListyTekst(w);
}
} // namespace

bool RecordPickerModel::dodaj(const QString &nazwa, std::int32_t id)
{
    const QByteArray line = liniaListy(nazwa, id);
    if (line.isEmpty())
        return false;
    const int row = int(m_wszystkie.size());
    m_wszystkie.push_back({line, id});
    if (m_filtr.isEmpty()) {
        // shown at once while no filter narrows the list
        beginInsertRows({}, int(m_widoczne.size()), int(m_widoczne.size()));
        m_widoczne.push_back(row);
        endInsertRows();
    }
    return true;
}

void RecordPickerModel::wypelnijKierowcami(const TOBXML_Kierowcy &kierowcy, TDateTime teraz,
                                           int maxDni)
{
    std::vector<Wpis> wpisy;
    for (int i = 0; i < kierowcy.LiczbaRekordow(); ++i) {
        const TRekKierowcy &k = *kierowcy.Rekord(i);
        if (k.S_NZ.isEmpty())
            continue;
        if (k.I_TI == 1 && k.OstatniaAktywnosc > 0
            && std::fabs(teraz - k.OstatniaAktywnosc) > double(maxDni))
            continue;
        const QString name
                = fromCp1250(toCp1250(QString(k.S_NZ + u' ' + k.S_NW)).left(kSzerokoscNazwy));
        const QByteArray line = liniaListy(name, k.I_ID);
        if (!line.isEmpty())
            wpisy.push_back({line, k.I_ID});
    }
    std::stable_sort(wpisy.begin(), wpisy.end(),
                     [](const Wpis &a, const Wpis &b) { return a.linia < b.linia; });
    ustawWpisy(std::move(wpisy));
    filtruj(m_filtr);
}

template<class Entry>
void RecordPickerModel::wypelnij(int n, Entry entry)
{
    std::vector<Wpis> wpisy;
    for (int i = 0; i < n; ++i) {
        const auto [nazwa, id] = entry(i);
        if (const QByteArray line = liniaListy(nazwa, id); !line.isEmpty())
            wpisy.push_back({line, id});
    }
    ustawWpisy(std::move(wpisy));
    filtruj(m_filtr);
}

void RecordPickerModel::wypelnijTrasami(const TOBXML_Zlec24_Trasy &trasy)
{
    wypelnij(trasy.LiczbaRekordow(), [&](int i) {
        const TRekBXML_Zlec24_Trasa &t = *trasy.Rekord(i);
        return std::pair(t.NAZWA, t.XID);
    });
}

void RecordPickerModel::wypelnijOkresami(const TOBXML_OkresyZ &okresy)
{
    wypelnij(okresy.LiczbaRekordow(), [&](int i) {
        const TRekOkresyZ &o = *okresy.Rekord(i);
        return std::pair(o.NZ, o.ID);
    });
}

void RecordPickerModel::wypelnijTrasamiZapisanymi(const std::vector<TrasaDoWyboru> &trasy)
{
    wypelnij(int(trasy.size()), [&](int i) {
        const TrasaDoWyboru &t = trasy[std::size_t(i)];
        return std::pair(t.nazwa, t.id);
    });
}

void RecordPickerModel::ustawWieleZaznaczen(bool wiele)
{
    m_wiele = wiele;
    odswiezWiersze(0, liczbaWidocznych() - 1);
}

void RecordPickerModel::dodajZaznaczony(std::int32_t id)
{
    const auto at = std::lower_bound(m_wstepne.begin(), m_wstepne.end(), id);
    if (at == m_wstepne.end() || *at != id)
        m_wstepne.insert(at, id);
}

bool RecordPickerModel::czyWstepny(std::int32_t id) const
{
    return std::binary_search(m_wstepne.begin(), m_wstepne.end(), id);
}

void RecordPickerModel::poczatekPokazu()
{
    m_wynikId = 0;
    m_wynikNazwa.clear();
    m_przeciaganie = false;
    filtruj(QString());
}

void RecordPickerModel::filtruj(const QString &tekst)
{
    beginResetModel();
    m_filtr = tekst;
    m_widoczne.clear();
    for (int i = 0; i < int(m_wszystkie.size()); ++i) {
        const Wpis &w = m_wszystkie[size_t(i)];
        // the name stands first: a prefix search on names; folding a cp1250 line through
        // Unicode covers the Polish letters as well as ASCII
        if (!tekst.isEmpty() && !fromCp1250(w.linia).startsWith(tekst, Qt::CaseInsensitive))
            continue;
        m_widoczne.push_back(i);
        Znak &z = znak(w.id);
        z.zaznaczony = czyWstepny(w.id);
        z.wPrzeciaganiu = z.zaznaczony;
    }
    m_przeciaganie = false;
    endResetModel();
}

QByteArray RecordPickerModel::liniaWidoczna(int row) const
{
    if (row < 0 || row >= liczbaWidocznych())
        return {};
    return m_wszystkie[size_t(m_widoczne[size_t(row)])].linia;
}

std::int32_t RecordPickerModel::idWidocznego(int row) const
{
    if (row < 0 || row >= liczbaWidocznych())
        return 0;
    return m_wszystkie[size_t(m_widoczne[size_t(row)])].id;
}

QString RecordPickerModel::nazwaWidocznego(int row) const
{
    const QByteArray line = liniaWidoczna(row).left(kSzerokoscNazwy);
    qsizetype n = line.size();
    while (n > 0 && line[n - 1] == ' ')
        --n;
    return fromCp1250(line.left(n));
}

bool RecordPickerModel::zaznaczonyWidoczny(int row) const
{
    if (row < 0 || row >= liczbaWidocznych())
        return false;
    const auto f = m_znaki.find(idWidocznego(row));
    if (f == m_znaki.end())
        return false;
    return m_przeciaganie ? f->second.wPrzeciaganiu : f->second.zaznaczony;
}

void RecordPickerModel::odswiezWiersze(int from, int to)
{
    if (from > to || to < 0)
        return;
    Q_EMIT dataChanged(index(std::max(0, from), 0), index(to, 0), {Qt::BackgroundRole});
}

void RecordPickerModel::przelacz(int row)
{
    if (!m_wiele || row < 0 || row >= liczbaWidocznych())
        return;
    Znak &z = znak(idWidocznego(row));
    z.zaznaczony = !z.zaznaczony;
    z.wPrzeciaganiu = z.zaznaczony;
    odswiezWiersze(row, row);
}

void RecordPickerModel::zaznaczWszystkie(bool zaznacz)
{
    if (!m_wiele)
        return;
    for (int row = 0; row < liczbaWidocznych(); ++row) {
        Znak &z = znak(idWidocznego(row));
        z.zaznaczony = zaznacz;
        z.wPrzeciaganiu = zaznacz;
    }
    odswiezWiersze(0, liczbaWidocznych() - 1);
}

void RecordPickerModel::poczatekPrzeciagania(int row)
{
    if (!m_wiele || row < 0 || row >= liczbaWidocznych())
        return;
    for (int r = 0; r < liczbaWidocznych(); ++r) {
        Znak &z = znak(idWidocznego(r));
        z.wPrzeciaganiu = z.zaznaczony;
    }
    m_przeciaganie = true;
    m_ostatniWiersz = row;
    znak(idWidocznego(row)).wPrzeciaganiu = !znak(idWidocznego(row)).zaznaczony;
    odswiezWiersze(row, row);
}

void RecordPickerModel::przeciagnijDo(int row)
{
    if (!m_przeciaganie || row < 0 || row >= liczbaWidocznych() || row == m_ostatniWiersz)
        return;
    const int from = std::min(row, m_ostatniWiersz), to = std::max(row, m_ostatniWiersz);
    for (int r = from; r <= to; ++r) {
        Znak &z = znak(idWidocznego(r));
        z.wPrzeciaganiu = !z.zaznaczony;
    }
    m_ostatniWiersz = row;
    odswiezWiersze(from, to);
}

void RecordPickerModel::koniecPrzeciagania()
{
    if (!m_przeciaganie)
        return;
    for (int r = 0; r < liczbaWidocznych(); ++r) {
        Znak &z = znak(idWidocznego(r));
        z.zaznaczony = z.wPrzeciaganiu;
    }
    m_przeciaganie = false;
    m_ostatniWiersz = -1;
    odswiezWiersze(0, liczbaWidocznych() - 1);
}

bool RecordPickerModel::wybierz(int row)
{
    if (row < 0 || row >= liczbaWidocznych())
        return false;
    m_wynikId = idWidocznego(row);
    m_wynikNazwa = nazwaWidocznego(row);
    return true;
}

void RecordPickerModel::zatwierdzZaznaczone()
{
    koniecPrzeciagania();
    m_wstepne.clear();
    for (int row = 0; row < liczbaWidocznych(); ++row)
        if (zaznaczonyWidoczny(row))
            dodajZaznaczony(idWidocznego(row));
    m_wynikId = 1;
}

int RecordPickerModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : liczbaWidocznych();
}

int RecordPickerModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : 1;
}

QVariant RecordPickerModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= liczbaWidocznych())
        return {};
    switch (role) {
    case Qt::DisplayRole:
        return fromCp1250(liniaWidoczna(index.row()).left(kSzerokoscNazwy));
    case Qt::BackgroundRole:
        if (m_wiele)
            return zaznaczonyWidoczny(index.row()) ? kKolorZaznaczenia : QColor(Qt::white);
        return {};
    case Qt::ForegroundRole:
        if (m_wiele)
            return QColor(Qt::black);
        return {};
    default:
        return {};
    }
}

} // namespace velmo
