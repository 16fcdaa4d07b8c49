#pragma once

#include <QDialog>
#include <QStringList>

class QListWidget;
class QPushButton;

// "Załączniki": the attachment list of the terminal message panel's next message. The panel shows
// it modally on its list; the dialog adds and removes paths in that list directly and shows their
// file names.
class TOKomRQ2_Zalaczniki : public QDialog
{
    Q_OBJECT
public:
    // The file types of "Dodaj", in Qt's filter form.
    static const QString kFiltr;

    explicit TOKomRQ2_Zalaczniki(QStringList &lista, QWidget *parent = nullptr);

    QListWidget *ListBox1;
    QPushButton *bDodaj;
    QPushButton *bUsun;
    QPushButton *bZamknij;

    void FormShow();
    void bDodajClick();
    void bUsunClick();

    // A chosen name without an extension that names no file gets ".jpg" (the dialog's default).
    static QString ZDomyslnymRozszerzeniem(const QString &sciezka);

protected:
    void showEvent(QShowEvent *e) override;

private:
    QStringList &m_lista;
};
