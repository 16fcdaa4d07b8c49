#pragma once

#include "agriculture/Qarn_ObszarySynchronizacjaLogika.h"

#include <QDialog>

#include <memory>

class QPushButton;
class QTableWidget;

// "Synchronizacja obszarów" of the farm edition: the fields of the editor's table with their
// kind, chosen rows exported to the fleet server with their cut-outs or deleted there and here.
// The editor makes it for each use with its table and field list, shows it modally and reads
// `Logika->UsunietoNaSerwerze`.
class TOQarn_ObszarySynchronizacja : public QDialog
{
    Q_OBJECT
public:
    TOQarn_ObszarySynchronizacja(TOBXML_Obszary &tabela, TRekListaPol &lista,
                                 TObszarySynchronizacjaLogika::TUslugi uslugi, QWidget *parent = nullptr);
    ~TOQarn_ObszarySynchronizacja() override;

    std::unique_ptr<TQarn_ObszarySynchronizacjaLogika> Logika;
    QTableWidget *tvObszarySync = nullptr;
    QPushButton *btZaznaczNiezs = nullptr, *btZaznaczLokalne = nullptr, *btZaznaczWszystkie = nullptr,
                *btOdznaczWszystkie = nullptr, *btEkspNaSerwer = nullptr, *btKasujZSerw = nullptr,
                *btZamknij = nullptr;

    // The services of the program: the landed area commands of the fleet server.
    static TObszarySynchronizacjaLogika::TUslugi UslugiProgramu();
    static QString FolderOkna(); // raporty/Roln_ObszarySynchro/

    void Wypelnij();

protected:
    void showEvent(QShowEvent *event) override;

private:
    void wybor();
    void zajety(bool tak);
};
