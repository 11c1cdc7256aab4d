/*
 * Stores the title that AddPage shows on the page's tab.
 */
#include "PropertyPage.h"

CPropertyPage::CPropertyPage(const QString& title, QWidget* parent) : QWidget(parent), m_title(title) {}
