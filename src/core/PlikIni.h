#pragma once

#include <QString>
#include <QStringList>

#include <utility>
#include <vector>

namespace velmo {

// A small INI file in code page 1250: "[section]" lines and "key=value" lines below them, read
// with the rules of IniScanner. Sections and keys are found without regard to case; a write to a key that is not there yet
// appends it to its section (a new section at the end), so a writer that writes in a fixed
// order gets its sections and keys in that order. Text values are kept as they are; numbers are
// written with '.'.
class TPlikIni
{
public:
    // Reads the file; false when it is missing or unreadable (the content is then empty).
    bool Czytaj(const QString &plik);
    // Writes everything through a temporary file; false when the file could not be written.
    bool Zapisz(const QString &plik) const;
    // The same reading from a text in memory (an ini that travels as a store file), and the
    // text that Zapisz would write: lines ending in CR LF, code page 1250 in the byte forms.
    void UstawTekst(const QString &tekst);
    void UstawTekstCp1250(const QByteArray &bajty);
    QString Tekst() const;
    QByteArray TekstCp1250() const;

    QString CzytajTekst(const QString &sekcja, const QString &klucz, const QString &domyslny) const;
    // A value that is no whole number gives the default.
    int CzytajLiczbe(const QString &sekcja, const QString &klucz, int domyslny) const;
    // A value that is no number (with '.') gives the default.
    double CzytajFloat(const QString &sekcja, const QString &klucz, double domyslny) const;

    void PiszTekst(const QString &sekcja, const QString &klucz, const QString &wartosc);
    void PiszLiczbe(const QString &sekcja, const QString &klucz, int wartosc);
    // The general format with up to 7 significant digits (a single-precision value reads back
    // as written): 0.5, 2.5, 0.1.
    void PiszFloat(const QString &sekcja, const QString &klucz, double wartosc);

    QStringList Sekcje() const;

private:
    struct Sekcja
    {
        QString nazwa;
        std::vector<std::pair<QString, QString>> wpisy;
    };
    QStringList linie() const;
    const QString *znajdz(const QString &sekcja, const QString &klucz) const;

    std::vector<Sekcja> m_sekcje;
};

} // namespace velmo
