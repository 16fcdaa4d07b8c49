#pragma once

#include "reporting/ui/output/WyborWyswKolumn.h"

#include <QString>
#include <QStringList>

// "Wybór wyświetlanych kolumn" of the machine-operation report: the shared chooser with its file
// in the report's configuration folder, the default hidden columns of a first start, the look-up
// by name and "Anuluj" putting back the marks the window opened with. A file that cannot be read
// or written is written to the report's "Excn.log" and answered as false; nothing is thrown.
class TOQarn_WyborWyswKolumn : public TOWyborWyswKolumn
{
    Q_OBJECT
public:
    explicit TOQarn_WyborWyswKolumn(QWidget *parent = nullptr);

    // The chooser's file: folder (with a trailing '/') and name.
    void UstawPlik(const QString &folder, const QString &nazwa);
    QString FolderLogu; // "<program folder>raporty/Ekspl_Rolnictwo/log/"
    QString PlikLogu = QStringLiteral("Excn.log");

    void ZapamietajNazwy() { Dane().ZapamietajNazwy(); }
    bool Wczytaj();
    bool Zapisz();
    bool DomyslnieUkryte(const QStringList &nazwy);
    bool CzyWidocznaNazwa(const QString &nazwa) const { return m_wybor().CzyWidocznaNazwa(nazwa); }
    bool WczytajZSzablonu(velmo::OptionTemplates &s);

protected:
    void showEvent(QShowEvent *event) override;
    void OKClick() override;
    void AnulujClick() override;

private:
    const velmo::ColumnChoice &m_wybor() const
    {
        return const_cast<TOQarn_WyborWyswKolumn *>(this)->Dane();
    }
    bool utworzFolder(QString &blad) const;
    void zapiszBlad(const QString &czynnosc, const QString &blad) const;
};
