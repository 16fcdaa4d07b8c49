#pragma once

#include <QAbstractTableModel>
#include <QByteArray>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <vector>

// What the multi-column pick list ("Wybór", TOWyborXWieleKolumn) holds and does, without a
// window: the column titles, the rows (an id and one text per column) with their sorted order,
// the sort state shared by every pick list, and the choice.
namespace velmo {

class WyborXWieleKolumn : public QAbstractTableModel
{
    Q_OBJECT
public:
    // Up to three sort columns, the most recent first (-1: none), and the direction.
    struct Sortowanie
    {
        int kolumny[3] = {0, -1, -1};
        bool malejaco = false;
    };
    // Shared by every pick list; a new pick list resets it to column 0 ascending.
    static Sortowanie &WspolneSortowanie();

    explicit WyborXWieleKolumn(QObject *parent = nullptr); // FormCreate

    void UstawTytuly(const QStringList &tytuly);
    const QStringList &Tytuly() const { return m_tytuly; }
    // Appends a row with a copy of the texts.
    void DodajWiersz(const QStringList &teksty, std::int32_t id);
    int LiczbaWierszy() const { return int(m_wiersze.size()); }
    // The row shown at a position of the sorted order.
    QString Tekst(int pozycja, int kolumna) const;
    std::int32_t Id(int pozycja) const;

    // FormShow: the choice cleared, the rows sorted.
    void PoczatekPokazu();
    // The rows in the shared order: the texts of the sort columns compared byte by byte (code
    // page 1250), reversed when descending.
    void Sortuj();
    // A double click on a title: that column becomes the first sort key ascending (the others
    // move down), or the direction flips when it already is the first.
    void KliknietoTytul(int kolumna);
    // "OK" or a double click on a data row: false when the position is none.
    bool Wybierz(int pozycja);
    bool Wybrano() const { return m_wybrano; }
    std::int32_t WybraneId() const { return m_wybraneId; }

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    struct Wiersz
    {
        std::int32_t id = 0;
        QStringList teksty;
        std::vector<QByteArray> bajty; // the texts as compared
    };
    bool mniejszy(const Wiersz &a, const Wiersz &b) const;

    QStringList m_tytuly;
    std::vector<Wiersz> m_wiersze;
    std::vector<int> m_kolejnosc; // positions in m_wiersze, sorted
    bool m_wybrano = false;
    std::int32_t m_wybraneId = 0;
};

// The modal showing of a pick list, installed by the window layer; false (nothing chosen)
// without one.
void ustawPokazWyboruXWieleKolumn(std::function<bool(WyborXWieleKolumn &)> pokaz);
bool pokazWyborXWieleKolumn(WyborXWieleKolumn &wybor);

} // namespace velmo
