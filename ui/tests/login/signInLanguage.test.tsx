import { act, screen } from "@testing-library/react";
import type userEvent from "@testing-library/user-event";
import { HostRejection, type FakeHost, type Handler } from "../support/fakeHost";
import { payload } from "./factories";
import { closeLoginWindow, openLoginWindow } from "./loginWindow";
import { loginTexts } from "../../src/login/loginTexts";

// The sign-in's messages in the language the main window stored, from the host's rejection code;
// and a sign-in the keyring could not keep, which goes on and says it will not be remembered.
let host: FakeHost;
afterEach(closeLoginWindow);

async function showForm(stored: string | null, handlers: Record<string, Handler>) {
  let user;
  ({ host, user } = await openLoginWindow(stored, { save_login_creds: () => true, delete_token: () => null, ...handlers }));
  return user;
}

/** A text of the login window in the stored language, to find the element that shows it. */
const said = (stored: string | null, key: string) => loginTexts.getFixedT(stored ?? "en")(`login.${key}`);

async function signIn(user: ReturnType<typeof userEvent.setup>, stored: string | null = null) {
  await user.type(screen.getByPlaceholderText(said(stored, "form.email")), "amina@atlas.dz");
  await user.type(screen.getByPlaceholderText(said(stored, "form.password")), "pw{Enter}");
}

const rejected = (value: unknown) => () => {
  throw new HostRejection(value);
};
const tokenNotStored = { code: "token_not_stored", message: "فشل في تخزين التوكن" };
const badCredentials = { code: "bad_credentials", message: "بيانات الاعتماد غير صحيحة" };
const serverSaid = { code: "sign_in_failed", message: "فشل تسجيل الدخول: 502 Bad Gateway", detail: "502 Bad Gateway" };
const unreachable = {
  code: "connection_failed",
  message: "فشل الاتصال بالخادم: error sending request",
  detail: "<b>error</b> sending\nrequest",
};
const timedOutDetail = "operation timed out for url (http://127.0.0.1:8787/api/auth/login)";
const timedOut = { code: "connection_failed", message: `فشل الاتصال بالخادم: ${timedOutDetail}`, detail: timedOutDetail };

it.each([
  [null, tokenNotStored, "The session could not be stored.", "en"],
  ["fr", tokenNotStored, "La session n'a pas pu être enregistrée.", "fr"],
  ["ar", tokenNotStored, "تعذّر حفظ الجلسة.", "ar"],
  [null, badCredentials, "Incorrect e-mail or password.", "en"],
  ["fr", serverSaid, "Échec de la connexion : 502 Bad Gateway", "fr"],
  // The transport's own text (and the address in it) is never shown.
  [null, unreachable, "Could not reach the server.", "en"],
  [null, timedOut, "Could not reach the server.", "en"],
  ["fr", timedOut, "Impossible de joindre le serveur.", "fr"],
  ["ar", timedOut, "تعذّر الاتصال بالخادم.", "ar"],
  // A rejection without a known code keeps the host's own text.
  [null, { code: "other", message: "بيانات الاعتماد غير صحيحة" }, "بيانات الاعتماد غير صحيحة", "en"],
  [null, "بيانات الاعتماد غير صحيحة", "بيانات الاعتماد غير صحيحة", "en"],
  ["fr", null, "Échec de l'authentification", "fr"],
])("stored language %s: the rejection %j reads %j", async (stored, rejection, shown, lang) => {
  const user = await showForm(stored, { login: rejected(rejection) });
  await signIn(user, stored);
  const alert = await screen.findByRole("alert");
  expect(alert).toHaveTextContent(shown);
  expect(alert.textContent).toBe(shown);
  expect(alert).toHaveAttribute("lang", lang);
  expect(screen.getByRole("heading", { name: said(stored, "form.title") })).toBeInTheDocument();
});

// The main window stores the language it changes to; the login window, already open, hears of it.
function mainWindowChoosesLanguage(code: string) {
  act(() => {
    localStorage.setItem("vesk_lang", code);
    window.dispatchEvent(new StorageEvent("storage", { key: "vesk_lang", newValue: code }));
  });
}

it.each([
  ["the sign-in's failure", { login: rejected(timedOut) }, "alert", "Could not reach the server.", "Impossible de joindre le serveur."],
  [
    "the company screen's keyring notice",
    { login: () => ({ ...payload(), remembered: false }) },
    "status",
    /^The keyring stays locked/,
    /^Le trousseau reste verrouillé/,
  ],
] as const)("%s follows a change of the language in the main window", async (_what, handlers, role, english, french) => {
  const user = await showForm(null, handlers);
  await signIn(user);
  const line = await screen.findByRole(role);
  expect(line).toHaveTextContent(english);
  expect(line).toHaveAttribute("lang", "en");

  mainWindowChoosesLanguage("fr");
  expect(screen.getByRole(role)).toHaveTextContent(french);
  expect(screen.getByRole(role)).toHaveAttribute("lang", "fr");
});

it.each([
  [null, "Please fill in all fields."],
  ["ar", "يرجى ملء جميع الحقول."],
])("stored language %s: an empty field reads %j", async (stored, shown) => {
  const user = await showForm(stored, {});
  await user.click(screen.getByRole("button", { name: said(stored, "form.submit") }));
  expect(screen.getByRole("alert")).toHaveTextContent(shown);
  expect(host.calls.filter((c) => c.cmd === "login")).toHaveLength(0);
});

it.each([
  [null, /^The keyring stays locked: you are signed in until VESK closes, but this sign-in will not be remembered/],
  ["fr", /^Le trousseau reste verrouillé : vous êtes connecté jusqu'à la fermeture de VESK/],
  ["ar", /^تبقى حلقة المفاتيح مقفلة: أنت متصل حتى إغلاق VESK/],
])("stored language %s: a sign-in the keyring could not keep goes on to the companies and says so once", async (stored, notice) => {
  const user = await showForm(stored, {
    login: () => ({ ...payload(), remembered: false }),
    save_login_creds: rejected({ code: "keyring_kept_in_memory", message: "Kept until the program closes" }),
  });
  await signIn(user, stored);
  expect(await screen.findByRole("heading", { name: said(stored, "company.title") })).toBeInTheDocument();
  await vi.waitFor(() => expect(host.calls.map((c) => c.cmd)).toContain("save_login_creds"));
  expect(screen.getByRole("status")).toHaveTextContent(notice);
  // The login's own write kept in memory adds no second notice.
  await act(async () => undefined);
  expect(screen.getAllByRole("status")).toHaveLength(1);

  // Signed out, the next sign-in is kept by the keyring: no notice.
  await user.click(screen.getByRole("button", { name: said(stored, "company.signOut") }));
  host.on("login", () => ({ ...payload(), remembered: true }));
  await signIn(user, stored);
  expect(await screen.findByRole("heading", { name: said(stored, "company.title") })).toBeInTheDocument();
  expect(screen.queryByText(notice)).not.toBeInTheDocument();
});

it("keeps the notice when the window checks the session again on a company switch", async () => {
  const user = await showForm(null, {
    login: () => ({ ...payload(), remembered: false }),
    save_current_company_id: () => true,
    show_main_window: () => null,
  });
  await signIn(user);
  expect(await screen.findByRole("status")).toHaveTextContent(/will not be remembered/);
  host.on("bootstrap_auth", () => payload());
  vi.useFakeTimers({ toFake: ["setTimeout", "clearTimeout"] });
  await act(async () => {
    const delivered = host.push("splashscreen:refresh");
    await vi.advanceTimersByTimeAsync(0);
    await delivered;
    await vi.advanceTimersByTimeAsync(800);
  });
  vi.useRealTimers();
  expect(screen.getByRole("heading", { name: "Select Company" })).toBeInTheDocument();
  expect(screen.getByRole("status")).toHaveTextContent(/will not be remembered/);
});

it("draws the form in the main window's language, and its direction, as the language changes", async () => {
  await showForm(null, {});
  expect(screen.getByRole("heading", { name: "Sign In" })).toBeInTheDocument();
  expect(document.documentElement).toHaveAttribute("dir", "ltr");

  mainWindowChoosesLanguage("ar");
  expect(screen.getByRole("heading", { name: "تسجيل الدخول" })).toBeInTheDocument();
  expect(screen.getByPlaceholderText("البريد الإلكتروني")).toBeInTheDocument();
  expect(screen.getByRole("button", { name: "إظهار كلمة المرور" })).toBeInTheDocument();
  expect(document.documentElement).toHaveAttribute("dir", "rtl");
  expect(document.documentElement).toHaveAttribute("lang", "ar");

  mainWindowChoosesLanguage("fr");
  expect(screen.getByRole("button", { name: "Se connecter" })).toBeInTheDocument();
  expect(screen.getByPlaceholderText("Mot de passe")).toBeInTheDocument();
  expect(document.documentElement).toHaveAttribute("dir", "ltr");
  expect(document.documentElement).toHaveAttribute("lang", "fr");
});

it.each([
  [null, "Welcome to", "Integrated Accounting Environment", "Close"],
  ["fr", "Bienvenue dans", "Environnement comptable intégré", "Fermer"],
  ["ar", "مرحبًا بك في", "بيئة محاسبية متكاملة", "إغلاق"],
])("stored language %s: the greeting and the frame's Close are in it", async (stored, welcome, tagline, close) => {
  ({ host } = await openLoginWindow(stored, { bootstrap_auth: () => new Promise(() => undefined) }));
  expect(screen.getByRole("heading", { level: 1 })).toHaveTextContent(welcome);
  expect(screen.getByText(tagline)).toBeInTheDocument();
  expect(screen.getByRole("button", { name: close })).toBeInTheDocument();
});
