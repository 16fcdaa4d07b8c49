#pragma once

#include <QDialog>
#include <QStringList>

class QComboBox;
class QPushButton;

// A text typed or picked from suggestions: the caller sets the caption, collects the suggestions
// (Wyczysc, DodajPozycje), builds the list (ZbudujListe) and shows the dialog modally. The result
// flag is 1 after "OK"; the text is the combo box's.
class TOWProwadzTekstCB : public QDialog
{
    Q_OBJECT
public:
    explicit TOWProwadzTekstCB(QWidget *parent = nullptr);

    QComboBox *Edit1 = nullptr;
    QPushButton *bOK = nullptr;
    QPushButton *bAnuluj = nullptr;
    int Wynik = 0;

    void Wyczysc() { m_sugestie.clear(); }
    void DodajPozycje(const QString &tekst) { m_sugestie.push_back(tekst); }
    // The combo's items from the collected suggestions, which are emptied.
    void ZbudujListe();
    QString Tekst() const;

    // The suggestions sorted without regard to case, empty ones left out, each text once.
    static QStringList ListaSugestii(QStringList sugestie);

protected:
    void showEvent(QShowEvent *event) override;

private:
    QStringList m_sugestie;
};
