#pragma once

#include <QString>
#include <QStringList>

// Option templates kept as whole files of the calling window's own format: the predefined ones
// that come with the program (a read-only index "szablony.txt" and the files beside it in
// "<program folder>szablony/<name>") and the user's own (the index "F/szablony.txt" and the files
// in "F/szablony"). This manages the list and gives the full path of the chosen entry; reading and
// writing the file is the caller's business. The window "Szablony opcji" (TOSzablonyOpcjiExt)
// shows the list.
//
// The user index: the last number used, the number of entries, then name and file line pairs
// (CR LF, code page 1250). A missing one is created as "0", "0". New files are named
// "szablon_<number>.<extension>" with the last number plus 1, so a number is never used twice.
namespace velmo {

class FileOptionTemplates
{
public:
    FileOptionTemplates();

    // F and the user templates folder F + "/szablony", created when missing.
    void UstawKatalog(const QString &katalog);
    void UstawRozszerzenie(const QString &rozszerzenie); // "ini" unless set
    // "<program folder>szablony/<name>" (created when missing); an empty name: no predefined
    // templates.
    void UstawKatalogPredefiniowanych(const QString &nazwa);

    int Tryb = 0; // 0 choose a template to read, 1 choose one to save into ("Nowy" allowed)

    // The predefined index (when there is one), then the user index (created when missing):
    // the displayed list, predefined names first. False when the user index could not be read or
    // created (the list then holds the predefined entries only and nothing is written back).
    bool Wczytaj();
    // "Nowy": appends the name and its new file; only in mode 1. The entry's position, or -1.
    int Nowy(const QString &nazwa);
    // "Usuń": the entry leaves the list and its file list; the file itself stays.
    bool Usun(int pozycja);
    // The user index rewritten through a temporary name: the last number, the number of user
    // entries and their pairs in list order. False when it was not written.
    bool ZapiszIndeks() const;

    // The user index was read (or created) by the last Wczytaj, so it may be written back.
    bool IndeksWczytany() const { return m_indeksWczytany; }

    // The full path of the entry, empty for no entry (or a file name in the index that would lead
    // out of its folder).
    QString PlikSzablonu(int pozycja) const;
    bool CzyPredefiniowany(int pozycja) const { return pozycja >= 0 && pozycja < m_predef.size(); }

    const QStringList &Nazwy() const { return m_nazwy; }
    int Liczba() const { return static_cast<int>(m_nazwy.size()); }
    int OstatniNumer() const { return m_ostatni; }
    QString KatalogUzytkownika() const { return m_katalogUzytkownika; }
    QString KatalogPredefiniowanych() const { return m_katalogPredef; }
    QString PlikIndeksu() const;

private:
    QString m_katalog;            // F
    QString m_katalogUzytkownika; // F + "/szablony"
    QString m_katalogPredef;      // P, empty for none
    QString m_rozszerzenie = QStringLiteral("ini");
    QStringList m_nazwy;  // predefined first, then the user's
    QStringList m_predef; // file names of the predefined entries, in list order
    QStringList m_pliki;  // file names of the user entries, in list order
    int m_ostatni = 0;
    bool m_indeksWczytany = false; // the user index was read (or created): it may be rewritten
};

} // namespace velmo
