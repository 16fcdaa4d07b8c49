#pragma once

#include <QString>
#include <QStringList>

#include <cstdint>

// Named values that a window keeps between runs in a small text file of the program folder, one
// line per value: the name, " = ", the value in double quotes, CR LF. A window creates an instance
// of its own, reads its file, gets and sets values and writes the file when it saves; several
// instances may exist at once, each over its own file. Names compare without regard to letter
// case and the first matching entry wins; values are texts (integers as decimal text, booleans as
// "1" and "0").
class TOPamiecZmiennych
{
public:
    TOPamiecZmiennych();

    // Remembers the file name (relative to the program folder), empties the lists and reads the
    // file when it exists. A missing file is no error and leaves the lists empty; false (with the
    // reason in `blad`, when given) when the file is there but could not be read.
    bool Wczytaj(const QString &plik, QString *blad = nullptr);
    // Replaces the remembered file, through a temporary name, with one line per entry; false (the
    // previous file stays) when it could not be written.
    bool Zapisz(QString *blad = nullptr) const;

    // Each replaces the value of the first entry of the name or appends an entry at the end.
    void UstawLiczbe(const QString &nazwa, std::int32_t wartosc);
    void UstawTekst(const QString &nazwa, const QString &wartosc);
    void UstawLogiczna(const QString &nazwa, bool wartosc);

    // The default when the name is absent; otherwise the value (read as a whole number, the
    // default when it is none; true exactly for "1").
    std::int32_t PobierzLiczbe(const QString &nazwa, std::int32_t domyslna) const;
    QString PobierzTekst(const QString &nazwa, const QString &domyslna) const;
    bool PobierzLogiczna(const QString &nazwa, bool domyslna) const;

    const QString &KatalogProgramu() const { return m_katalog; }
    const QString &Plik() const { return m_plik; }
    const QStringList &Nazwy() const { return m_nazwy; }
    const QStringList &Wartosci() const { return m_wartosci; }

private:
    int indeks(const QString &nazwa) const;
    QString sciezka() const;

    QString m_katalog; // the program folder, with its trailing separator
    QString m_plik;
    QStringList m_nazwy;
    QStringList m_wartosci; // one per name, at the same position
};
