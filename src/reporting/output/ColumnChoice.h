#pragma once

#include <QString>
#include <QStringList>

#include <vector>

namespace velmo {

class OptionTemplates;

// The choice of the columns a report shows: the report's column names in grid order, each
// checked (shown) or not, fixed columns that the user cannot uncheck, remembered in a small file
// of the program folder (one line per checked column: its 0-based index, ascending, CR LF) and
// copied into and out of option templates under the column names. The window "Wybór
// wyświetlanych kolumn" (TOWyborWyswKolumn) edits it; the report asks CzyWidoczna column by
// column when it builds its grid.
class ColumnChoice
{
public:
    struct Item
    {
        QString name;
        bool fixed = false;
        bool checked = true;
    };

    QString NazwaPliku; // the choice file's name in the program folder ("WyswKolEVRpOgol.cfg")
    // The folder of the file, with a trailing '/'; empty: the program folder.
    QString Folder;

    void Wyczysc();
    // A fixed column is added checked.
    void DodajKolumne(const QString &nazwa, bool stala = false);
    // Every item checked; when the file exists, every item unchecked (the fixed ones too) and
    // then each line that reads as an index of the list checks its item. False when the file is
    // there but could not be read (every item stays checked); `blad`, when given, says why.
    bool Wczytaj(QString *blad = nullptr);
    // False when the file could not be written (the previous file stays; `blad` says why).
    bool Zapisz(QString *blad = nullptr) const;
    bool CzyWidoczna(int indeks) const;

    // Keeps a copy of the names in list order, through which CzyWidocznaNazwa finds a column.
    void ZapamietajNazwy();
    // The check of the position the kept copy gives the name; false for a name not in it.
    bool CzyWidocznaNazwa(const QString &nazwa) const;
    // Only when the file is named and does not exist yet: unchecks every item whose name is in
    // the list and saves. False only when that save failed (`blad` says why).
    bool DomyslnieUkryte(const QStringList &nazwy, QString *blad = nullptr);
    // The check marks as they are now, and put back later (a dialog's "Anuluj").
    void ZapamietajStany();
    void PrzywrocStany();
    void ZapiszDoSzablonu(OptionTemplates &szablony) const;
    // Every check mark from the template (absent: unchecked, fixed columns too), then Zapisz.
    bool WczytajZSzablonu(OptionTemplates &szablony);

    // "Wszystko" checks every item; "Nic" unchecks the items the user may change.
    void Wszystko();
    void Nic();
    // One item's check as the window shows it (the window lets no fixed item be unchecked).
    void Ustaw(int indeks, bool widoczna);

    int Liczba() const { return static_cast<int>(m_items.size()); }
    const Item &Pozycja(int i) const { return m_items[static_cast<size_t>(i)]; }
    const std::vector<Item> &Pozycje() const { return m_items; }
    QString SciezkaPliku() const;

private:
    std::vector<Item> m_items;
    QStringList m_nazwy;
    std::vector<bool> m_stany;
};

} // namespace velmo
