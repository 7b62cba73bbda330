// The login window's texts follow the language the main window stored; English for any other.
afterEach(() => {
  localStorage.clear();
  vi.resetModules();
});

it.each([
  [null, "en", /^Signed out, but the keyring could not be cleared/],
  ["fr", "fr", /^Déconnecté, mais le trousseau n'a pas pu être vidé/],
  ["ar", "ar", /^تم تسجيل الخروج/],
  ["de", "en", /^Signed out, but the keyring could not be cleared/],
])("stored language %s: the sign-out notice in %s", async (stored, language, text) => {
  if (stored) localStorage.setItem("vesk_lang", stored);
  const { loginTexts } = await import("../../src/login/loginTexts");
  expect(loginTexts.t("login.signOutKept")).toMatch(text);
  expect(loginTexts.resolvedLanguage).toBe(language);
});
