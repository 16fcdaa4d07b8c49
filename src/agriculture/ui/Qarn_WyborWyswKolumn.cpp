/*
 * Ties the shared column chooser to a file in a given folder and lets cancelling undo the edits.
 * The marks are kept in the object Dane() returns: loading fills it, OK copies the check boxes
 * into it and saves, and showing the window takes the snapshot that cancelling restores. UstawPlik
 * must be called before a load or save, because it supplies the path both work on. A failed load
 * or save is logged with the path and the error text and answered with false.
 */
#include "agriculture/ui/Qarn_WyborWyswKolumn.h"

#include "agriculture/ExcLog.h"
#include "shell/SzablonyOpcji.h"

#include <QDir>
#include <QListWidget>

TOQarn_WyborWyswKolumn::TOQarn_WyborWyswKolumn(QWidget *parent)
    : TOWyborWyswKolumn(parent)
{
    setObjectName(QStringLiteral("TOQarn_WyborWyswKolumn"));
    // the report's 44 summary rows, the longest names without a horizontal scroll bar
    Lista->setMinimumSize(340, 440);
}

void TOQarn_WyborWyswKolumn::UstawPlik(const QString &folder, const QString &nazwa)
{
    Dane().Folder = folder;
    Dane().NazwaPliku = nazwa;
}

void TOQarn_WyborWyswKolumn::zapiszBlad(const QString &czynnosc, const QString &blad) const
{
    Qarn_ExcLog::ZapiszWyjatek(FolderLogu, PlikLogu,
                               QStringLiteral("Wybór wyświetlanych kolumn: ") + czynnosc
                                       + QLatin1Char(' ') + m_wybor().SciezkaPliku()
                                       + QStringLiteral(": ") + blad);
}

bool TOQarn_WyborWyswKolumn::utworzFolder(QString &blad) const
{
    // the report's "cfg" folder does not exist before its first start
    const QString folder = m_wybor().Folder;
    // An empty folder counts as success: there is nothing to create, and the write decides the
    // outcome.
    if (folder.isEmpty() || QDir().mkpath(folder))
        return true;
    blad = QStringLiteral("nie można utworzyć folderu ") + folder;
    return false;
}

bool TOQarn_WyborWyswKolumn::Wczytaj()
{
    QString blad;
    if (Dane().Wczytaj(&blad))
        return true;
    zapiszBlad(QStringLiteral("nie udało się odczytać pliku"), blad);
    return false;
}

bool TOQarn_WyborWyswKolumn::Zapisz()
{
    QString blad;
    // The && skips the write when the folder could not be made, so blad holds the message of the
    // step that failed.
    if (utworzFolder(blad) && Dane().Zapisz(&blad))
        return true;
    zapiszBlad(QStringLiteral("nie udało się zapisać pliku"), blad);
    return false;
}

bool TOQarn_WyborWyswKolumn::DomyslnieUkryte(const QStringList &nazwy)
{
    QString blad;
    if (utworzFolder(blad) && Dane().DomyslnieUkryte(nazwy, &blad))
        return true;
    zapiszBlad(QStringLiteral("nie udało się zapisać pliku"), blad);
    return false;
}

bool TOQarn_WyborWyswKolumn::WczytajZSzablonu(velmo::OptionTemplates &s)
{
    // every mark from the template (missing: unchecked), then the file, whose failed write is
    // logged and answered
    velmo::ColumnChoice &c = Dane();
    for (int i = 0; i < c.Liczba(); ++i)
        c.Ustaw(i, s.PobierzLogiczna(c.Pozycja(i).name));
    return Zapisz();
}

void TOQarn_WyborWyswKolumn::showEvent(QShowEvent *event)
{
    Dane().ZapamietajStany();
    TOWyborWyswKolumn::showEvent(event);
}

void TOQarn_WyborWyswKolumn::OKClick()
{
    // Checking both counts keeps the index within the shorter of the list and the choice.
    for (int i = 0; i < Lista->count() && i < Dane().Liczba(); ++i)
        Dane().Ustaw(i, Lista->item(i)->checkState() == Qt::Checked);
    Zapisz();
    Wynik = 1;
    accept();
}

void TOQarn_WyborWyswKolumn::AnulujClick()
{
    Dane().PrzywrocStany();
    wypelnij();
    reject();
}
