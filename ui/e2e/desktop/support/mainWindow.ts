// Signs in as the administrator and opens the main window on a company's stored last route.
import type { DesktopSession } from "./desktopSession";
import type { DesktopDriver, WindowInfo } from "./desktopDriver";
import { eventually, sleep } from "../../support/processes";

export const ADMIN = { email: "admin@vesk.dz", password: "Admin2024!" };
const LOGIN = { width: 900, height: 500 };
// Places on the login window (900 × 500, laid out by the page).
const at = { email: [225, 191], password: [225, 241], companyList: [225, 287], continue: [225, 337] } as const;
const companyOption = { "1": [225, 327], "2": [225, 359] } as const;
const probes = { signInButton: [380, 285, 40, 12], avatar: [37, 218, 20, 20] } as const;

/** Stores the company's last route where the frame keeps it, so the main window opens there. */
export async function storeLastRoute(session: DesktopSession, company: string, route: string) {
  const prefs = JSON.stringify({ last_route: route });
  await session.exec("sh", ["-c", `printf '%s' '${prefs}' | secret-tool store --label=ui_prefs::${company}.vesk_app service vesk_app key ui_prefs::${company}`]);
}

/** Starts the program, signs in, picks the company and answers the main window once it is alone. */
export async function signInToMainWindow(app: DesktopDriver, company: keyof typeof companyOption): Promise<WindowInfo> {
  const click = (win: WindowInfo, [x, y]: readonly [number, number]) => app.click(win, x, y);
  app.start();
  const login = await app.waitForOnlyWindow(LOGIN.width, LOGIN.height, "the login window");
  await app.waitForDark(login, [...probes.signInButton], 0.3, "the sign-in form");
  await click(login, at.email);
  await app.type(ADMIN.email);
  await click(login, at.password);
  await app.type(ADMIN.password);
  await app.key("Return");
  await app.waitForDark(login, [...probes.avatar], 0.3, "the company screen");
  // The company screen slides in before its list takes clicks.
  await sleep(1500);
  await click(login, at.companyList);
  await click(login, companyOption[company]);
  await click(login, at.continue);
  return eventually(async () => {
    const shown = await app.visibleWindows();
    return shown.length === 1 && shown[0].height !== LOGIN.height ? shown[0] : undefined;
  }, "the main window", 60_000);
}
