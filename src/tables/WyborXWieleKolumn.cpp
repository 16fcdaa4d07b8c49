#include "tables/WyborXWieleKolumn.h"

#include "core/Cp1250.h"

#include <algorithm>

namespace velmo {

namespace {
std::function<bool(WyborXWieleKolumn &)> &pokazWyboru()
{
    static std::function<bool(WyborXWieleKolumn &)> f;
    return f;
}
} // namespace

void ustawPokazWyboruXWieleKolumn(std::function<bool(WyborXWieleKolumn &)> pokaz)
{
    pokazWyboru() = std::move(pokaz);
}

bool pokazWyborXWieleKolumn(WyborXWieleKolumn &wybor)
{
    wybor.PoczatekPokazu();
    return pokazWyboru() && pokazWyboru()(wybor) && wybor.Wybrano();
}

WyborXWieleKolumn::Sortowanie &WyborXWieleKolumn::WspolneSortowanie()
{
    static Sortowanie s;
    return s;
}

WyborXWieleKolumn::WyborXWieleKolumn(QObject *parent)
    : QAbstractTableModel(parent)
{
    WspolneSortowanie() = Sortowanie{};
}

void WyborXWieleKolumn::UstawTytuly(const QStringList &tytuly)
{
    beginResetModel();
    m_tytuly = tytuly;
    endResetModel();
}

void WyborXWieleKolumn::DodajWiersz(const QStringList &teksty, std::int32_t id)
{
    const int n = LiczbaWierszy();
    beginInsertRows({}, n, n);
    Wiersz w;
    w.id = id;
    w.teksty = teksty;
    for (const QString &t : teksty)
        w.bajty.push_back(velmo::toCp1250(t));
    m_wiersze.push_back(std::move(w));
    m_kolejnosc.push_back(n);
    endInsertRows();
}

QString WyborXWieleKolumn::Tekst(int pozycja, int kolumna) const
{
    if (pozycja < 0 || pozycja >= LiczbaWierszy())
        return {};
    const Wiersz &w = m_wiersze[size_t(m_kolejnosc[size_t(pozycja)])];
    return kolumna >= 0 && kolumna < w.teksty.size() ? w.teksty.at(kolumna) : QString();
}

std::int32_t WyborXWieleKolumn::Id(int pozycja) const
{
    if (pozycja < 0 || pozycja >= LiczbaWierszy())
        return 0;
    return m_wiersze[size_t(m_kolejnosc[size_t(pozycja)])].id;
}

void WyborXWieleKolumn::PoczatekPokazu()
{
    m_wybrano = false;
    Sortuj();
}

bool WyborXWieleKolumn::mniejszy(const Wiersz &a, const Wiersz &b) const
{
    const Sortowanie &s = WspolneSortowanie();
    for (int k : s.kolumny) {
        if (k < 0)
            break;
        static const QByteArray pusty;
        const QByteArray &x = size_t(k) < a.bajty.size() ? a.bajty[size_t(k)] : pusty;
        const QByteArray &y = size_t(k) < b.bajty.size() ? b.bajty[size_t(k)] : pusty;
        if (x != y)
            return s.malejaco ? y < x : x < y;
    }
    return false;
}

void WyborXWieleKolumn::Sortuj()
{
    beginResetModel();
    std::stable_sort(m_kolejnosc.begin(), m_kolejnosc.end(), [this](int a, int b) {
        return mniejszy(m_wiersze[size_t(a)], m_wiersze[size_t(b)]);
    });
    endResetModel();
}

void WyborXWieleKolumn::KliknietoTytul(int kolumna)
{
    if (kolumna < 0 || kolumna >= m_tytuly.size())
        return;
    Sortowanie &s = WspolneSortowanie();
    if (s.kolumny[0] == kolumna) {
        s.malejaco = !s.malejaco;
    } else {
        s.kolumny[2] = s.kolumny[1];
        s.kolumny[1] = s.kolumny[0];
        s.kolumny[0] = kolumna;
        s.malejaco = false;
    }
    Sortuj();
}

bool WyborXWieleKolumn::Wybierz(int pozycja)
{
    if (pozycja < 0 || pozycja >= LiczbaWierszy())
        return false;
    m_wybraneId = Id(pozycja);
    m_wybrano = true;
    return true;
}

int WyborXWieleKolumn::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : LiczbaWierszy();
}

int WyborXWieleKolumn::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_tytuly.size());
}

QVariant WyborXWieleKolumn::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || (role != Qt::DisplayRole && role != Qt::UserRole))
        return {};
    return Tekst(index.row(), index.column());
}

QVariant WyborXWieleKolumn::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0
        || section >= m_tytuly.size())
        return {};
    return m_tytuly.at(section);
}

} // namespace velmo
