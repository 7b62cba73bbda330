// The login window's layout and the sign-in every road starts with: one table of places, so the
// roads cannot drift apart as the page's layout changes.
import type { DesktopSession } from "./desktopSession";
import type { DesktopDriver, WindowInfo } from "./desktopDriver";
import { actUntil, eventually } from "./waits";

export const ADMIN = { email: "admin@vesk.dz", password: "Admin2024!" };
export const LOGIN = { width: 900, height: 500 };
// Places on the login window (900 × 500, laid out by the page), from its top-left corner.
export const loginAt = {
  email: [225, 191],
  password: [225, 241],
  signIn: [225, 291],
  companyList: [225, 287],
  continue: [225, 337],
  signOut: [370, 228],
} as const;
export const companyOption = { "1": [225, 327], "2": [225, 359] } as const;
// Boxes (x, y, width, height) whose colour tells which screen of the login window shows.
export const loginProbes = {
  signInButton: [380, 285, 40, 12],
  avatar: [37, 218, 20, 20],
  errorLine: [100, 320, 250, 16],
  emailText: [57, 183, 90, 16],
  // The right end of the company list's first row, over the Continue button while the list is
  // closed: white with the list open, grey over the disabled button, dark over the enabled one.
  companyRow: [380, 321, 40, 10],
} as const;

type Place = readonly [number, number];
type Box = readonly [number, number, number, number];

// Places on the main window (900 × 600, English, left to right), from its top-left corner.
export const mainAt = { userMenu: [95, 20], settings: [68, 126], switchCompany: [62, 218], signOut: [155, 218] } as const;
// The user menu's red "Sign out", over the light home page while the menu is closed.
export const userMenuSignOut = [125, 212, 60, 12] as const;
const clickAt = (app: DesktopDriver, win: WindowInfo, [x, y]: Place) => app.click(win, x, y);

/** Stores the company's last route where the frame keeps it, so the main window opens there. */
export async function storeLastRoute(session: DesktopSession, company: string, route: string) {
  const prefs = JSON.stringify({ last_route: route });
  await session.exec("sh", ["-c", `printf '%s' '${prefs}' | secret-tool store --label=ui_prefs::${company}.vesk_app service vesk_app key ui_prefs::${company}`]);
}

/** Answers the main window once it is the only window shown. */
export function mainWindowAlone(app: DesktopDriver): Promise<WindowInfo> {
  return eventually(async () => {
    const shown = await app.visibleWindows();
    const alone = shown.length === 1 ? shown[0] : undefined;
    return alone && (alone.width !== LOGIN.width || alone.height !== LOGIN.height) ? alone : undefined;
  }, "the main window alone", 60_000);
}

/** Clicks a place until what it opens shows: a page may miss clicks while it is still being
 * drawn, and a second click on an open menu or list would close it again, so each click waits a
 * while first. */
export function clickUntil(app: DesktopDriver, win: WindowInfo, place: Place, shown: () => Promise<boolean>, what: string) {
  return actUntil(() => clickAt(app, win, place), shown, what, 5_000);
}

/** How the login window is laid out: in Arabic it is mirrored, its panel on the right. */
export type LoginDirection = "ltr" | "rtl";

/** A place of the table above in the window laid out `direction`. */
export const loginPlace = ([x, y]: Place, direction: LoginDirection): Place => (direction === "ltr" ? [x, y] : [LOGIN.width - x, y]);
/** A box of the table above in the window laid out `direction`. */
export const loginBox = ([x, y, width, height]: Box, direction: LoginDirection): Box => (direction === "ltr" ? [x, y, width, height] : [LOGIN.width - x - width, y, width, height]);

async function openCompanyList(app: DesktopDriver, login: WindowInfo, direction: LoginDirection) {
  const listOpen = async () => (await app.brightness(login, ...loginBox(loginProbes.companyRow, direction))) > 0.9;
  await clickUntil(app, login, loginPlace(loginAt.companyList, direction), listOpen, "the company list open");
}

/** Opens the main window's user menu and waits until it shows. */
export function openUserMenu(app: DesktopDriver, main: WindowInfo) {
  const open = async () => (await app.redness(main, [...userMenuSignOut])) > 0.01;
  return clickUntil(app, main, mainAt.userMenu, open, "the user menu open");
}

/** Signs out from the main window's user menu. */
export async function signOutFromMenu(app: DesktopDriver, main: WindowInfo) {
  await openUserMenu(app, main);
  await clickAt(app, main, mainAt.signOut);
}

/** Waits until the saved login has filled the sign-in form: the form shows before the login is read
 * from the keyring. Typed text is dark; an empty field shows only its light placeholder. */
export function waitForSavedLogin(app: DesktopDriver, login: WindowInfo) {
  return eventually(async () => (await app.brightness(login, ...loginProbes.emailText)) < 0.9, "the saved login in the form", 60_000);
}

/** Signs in with the saved login, once it has filled the form. */
export async function signInWithSavedLogin(app: DesktopDriver, login: WindowInfo) {
  await waitForSavedLogin(app, login);
  await clickAt(app, login, loginAt.signIn);
}

/** On the company screen: picks the company, continues, and answers the main window. */
export async function pickCompany(app: DesktopDriver, login: WindowInfo, company: keyof typeof companyOption, direction: LoginDirection = "ltr"): Promise<WindowInfo> {
  await app.waitForDark(login, [...loginBox(loginProbes.avatar, direction)], 0.3, "the company screen");
  await openCompanyList(app, login, direction);
  await clickAt(app, login, loginPlace(companyOption[company], direction));
  // The list has closed on the chosen company and Continue has turned from grey to dark.
  await app.waitForDark(login, [...loginBox(loginProbes.companyRow, direction)], 0.3, "Continue enabled");
  await clickAt(app, login, loginPlace(loginAt.continue, direction));
  return mainWindowAlone(app);
}

/** Starts the program, signs in, picks the company and answers the main window once it is alone. */
export async function signInToMainWindow(app: DesktopDriver, company: keyof typeof companyOption): Promise<WindowInfo> {
  app.start();
  const login = await app.waitForOnlyWindow(LOGIN.width, LOGIN.height, "the login window");
  return signInFromForm(app, login, company);
}

/** On the login window's sign-in form: signs in, picks the company and answers the main window. */
export async function signInFromForm(app: DesktopDriver, login: WindowInfo, company: keyof typeof companyOption): Promise<WindowInfo> {
  await app.waitForDark(login, [...loginProbes.signInButton], 0.3, "the sign-in form");
  const typeLogin = async () => {
    await clickAt(app, login, loginAt.email);
    // Keys reach the page later than clicks; Tab keeps the password behind the whole e-mail, and
    // each field's text is selected first so that a second try replaces it.
    await app.key("ctrl+a");
    await app.type(ADMIN.email);
    await app.key("Tab");
    await app.key("ctrl+a");
    await app.type(ADMIN.password);
    await app.key("Return");
  };
  await typeLogin();
  // A busy machine's page has lost the first keys typed into the form it had just drawn ("esk.dz"
  // for the e-mail); a sign-in refused for that is typed again, while the form still shows.
  const companyScreen = async () => (await app.brightness(login, ...loginProbes.avatar)) < 0.3;
  const refused = async () => (await app.redness(login, [...loginProbes.errorLine])) > 0.01;
  await eventually(async () => {
    if (await companyScreen()) return true;
    if (await refused()) {
      await typeLogin();
      // The next look waits for this try's answer, so a try is never typed over the one in flight.
      await eventually(async () => (await companyScreen()) || !(await refused()), "the sign-in sent again");
    }
    return false;
  }, "the company screen", 60_000);
  return pickCompany(app, login, company);
}
