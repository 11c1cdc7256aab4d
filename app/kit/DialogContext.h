#pragma once

#include "AppSettings.h"

#include <DataLayer.h>

#include <QFont>

#include <cstdint>

// What a dialog or page may reach of the running program: the one data layer, the settings (read live),
// the two screen fonts and the profile that is open. Screens take this instead of the application
// object, so that they can be built and tested without the shell.
class CDialogContext
{
public:
    CDialogContext(CDataLayer& dataLayer, CAppSettings& settings, const QFont& font, const QFont& boldFont)
        : m_dataLayer(dataLayer), m_settings(settings), m_font(font), m_boldFont(boldFont)
    {}
    CDialogContext(const CDialogContext&) = delete;
    CDialogContext& operator=(const CDialogContext&) = delete;

    CDataLayer& GetDataLayer() const { return m_dataLayer; }
    CAppSettings& GetSettings() const { return m_settings; }
    // The normal face for lists and fields, the bold one for captions and headers.
    const QFont& GetFont() const { return m_font; }
    const QFont& GetBoldFont() const { return m_boldFont; }
    // The RefID of the open profile; 0 while none is open.
    uint32_t GetOpenProfileId() const;

private:
    CDataLayer& m_dataLayer;
    CAppSettings& m_settings;
    const QFont& m_font;
    const QFont& m_boldFont;
};
