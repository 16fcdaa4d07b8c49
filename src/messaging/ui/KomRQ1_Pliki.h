#pragma once

#include "messaging/KomRQ1_Pliki.h"

#include <QAbstractTableModel>
#include <QDialog>
#include <QFont>

#include <memory>

class QComboBox;
class QMenu;
class QTableView;

// The document grid's rows: vehicle, time, displayed name; an unread document in bold.
class TModelDokumentowRQ1 : public QAbstractTableModel
{
public:
    explicit TModelDokumentowRQ1(const TKomRQ1_Pliki &dane, QObject *parent = nullptr)
        : QAbstractTableModel(parent)
        , m_dane(dane)
    {}
    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QVariant headerData(int section, Qt::Orientation o, int role) const override;
    void Przeladuj(); // the list was loaded again
    void Odrysuj();   // a document changed its mark
    QFont Czcionka;   // of the rows; bold for an unread document

private:
    const TKomRQ1_Pliki &m_dane;
};

// "Menedżer dokumentów": the documents the terminals sent, of one vehicle or of all. The terminal
// message panel makes it, sets SNWybrany, shows it modally and frees it.
class TOKomRQ1_Pliki : public QDialog
{
    Q_OBJECT
public:
    explicit TOKomRQ1_Pliki(QWidget *parent = nullptr, TKomRQ1_Pliki::TUslugi uslugi = {});
    ~TOKomRQ1_Pliki() override;

    std::unique_ptr<TKomRQ1_Pliki> Dane;
    std::int32_t SNWybrany = 0; // the vehicle to preselect, 0 for none

    QComboBox *cbPoj;
    QTableView *Ekran;
    QMenu *PopupMenu1;
    TModelDokumentowRQ1 *Model;

    void FormCreate();
    void FormShow();
    void cbPojChange();
    void Zapiszjako1Click();
    void EkranDblClick(const QModelIndex &index);
    void Odswiez();

protected:
    void showEvent(QShowEvent *e) override;

private:
    int wybranyWiersz() const;
};
