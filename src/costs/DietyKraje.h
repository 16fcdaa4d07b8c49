#pragma once

// The two tables that the per-diem options edit: the country rates of diety.ini and the billable
// activities of aktywnosci.ini. Each is a table model for its grid and answers its cells by the
// column identifiers the grids bind to, so the options window, its tests and the per-diem
// computation read the same rows.

#include "costs/DietyRekordy.h"

#include <QAbstractTableModel>
#include <QString>
#include <QVariant>

#include <vector>

namespace velmo {

// The country table: one TRate per row, in the order of diety.ini's KRAJE section, or the 79
// built-in countries when the file is missing.
class TCountriesDataSource : public QAbstractTableModel
{
    Q_OBJECT
public:
    // Cell identifiers: the name, the daily rate, the currency, the lodging limit. The code is
    // neither shown nor editable.
    enum Identyfikator { kName = 0, kRate = 1, kCurrency = 2, kLodging = 4 };
    // The grid's columns in the order shown: "Kraj", "Kwota diety", "Kwota noclegu", "Waluta".
    static constexpr int kKolumny[] = {kName, kRate, kLodging, kCurrency};
    static constexpr int kLiczbaWbudowanych = 79;

    explicit TCountriesDataSource(QObject *parent = nullptr);

    // With the file present every row is replaced by its countries: the keys of KRAJE in order,
    // the rate of STAWKI (0), the currency of WALUTY ("EUR"), the lodging of NOCLEGI (0). Without
    // it the built-in rows are appended and written to the file. False when the file could not be
    // read or the new file not written (the rows are then what the memory holds).
    bool LoadFromFile(const QString &plik);
    // Every row into KRAJE, WALUTY, STAWKI and NOCLEGI under its code; the file's other entries
    // stay. False when it could not be written.
    bool SaveToFile(const QString &plik) const;
    void Clear();
    // The built-in rows appended.
    void LoadDefaults();
    int Count() const { return int(m_wiersze.size()); }
    // The row at a position, nullptr outside the list.
    const TRate *Country(int i) const;

    // A cell by identifier: the name and currency as text, the rate and lodging as integers; an
    // invalid QVariant for an unknown identifier or row.
    QVariant GetValue(int wiersz, int id) const;
    // An edit by identifier: text for the name and currency, a whole number for the two amounts;
    // false when refused (unknown cell, a value that is no whole number).
    bool SetValue(int wiersz, int id, const QVariant &wartosc);

    // The table model: the columns of kKolumny; the name is read-only, the rest editable.
    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    // The identifier of a model column, -1 outside.
    static int IdKolumny(int kolumna);

private:
    std::vector<TRate> m_wiersze;
};

// The billable activities: one TActivity per row.
class TActivitiesDataSource : public QAbstractTableModel
{
    Q_OBJECT
public:
    enum Identyfikator { kName = 0, kAmount = 1 };

    explicit TActivitiesDataSource(QObject *parent = nullptr);

    // Appends the file's LiczbaWpisow rows (OGOLNE) to the rows already there: names from NAZWY,
    // amounts from KWOTY (0), both under "rec<i>". A missing file changes nothing and is no
    // failure; false only when a present file could not be read.
    bool LoadFromFile(const QString &plik);
    // LiczbaWpisow and every row under "rec<i>"; false when the file could not be written.
    bool SaveToFile(const QString &plik) const;
    // The first row whose name equals the text in lower case, nullptr when none.
    const TActivity *FindByName(const QString &nazwa) const;
    const TActivity *Activity(int i) const;
    int Count() const { return int(m_wiersze.size()); }
    void Clear();
    // A new row (empty name, 40.0) at the end, or at a position (clamped to the list).
    void Append();
    void Insert(int pozycja);
    void Delete(int pozycja);

    QVariant GetValue(int wiersz, int id) const;
    // Text for the name; a number, or a text with "," or ".", for the amount.
    bool SetValue(int wiersz, int id, const QVariant &wartosc);

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;

    // The amount as the grid shows it: "40", "12.5".
    static QString TekstKwoty(double kwota);

private:
    std::vector<TActivity> m_wiersze;
};

} // namespace velmo
