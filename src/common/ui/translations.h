// The toolkit's own texts (the text boxes' context menu, the child windows' system menu, the
// standard dialogs' buttons) in Spanish, from the system's Qt translations.
#pragma once

// Installs the Spanish translation of Qt's texts into the application. Returns false when the
// system has none (the texts then stay as Qt has them); the program runs either way.
bool LoadSpanishQtTexts();
