// The login panel's session state: which screen shows, and for whom.
import { useCallback, useEffect, useState } from "react";
import { listen, type Company, type SignInReply, type User } from "../bridge";
import { newestOnly } from "../kit/freshness";
import { bootstrapAuth, isSignOutKept, signOut } from "./session";
import { clearSignOutKept, markSignOutKept } from "./signOutKept";

export type Screen = "loading" | "login" | "company";

export interface LoginSession {
  loading: boolean;
  screen: Screen;
  user: User | null;
  companies: Company[];
  /** False while the session lives in memory only: the keyring stayed locked at the sign-in. */
  remembered: boolean;
  /** The session's check could not reach the server: the form says so. */
  unreached: boolean;
}

/** The greeting stays this long after the session check answers. */
export const GREETING_HOLD_MS = 800;

const REFRESH_EVENTS = ["splashscreen:refresh", "token-changed"] as const;

const initial: LoginSession = { loading: true, screen: "loading", user: null, companies: [], remembered: true, unreached: false };
const signedOutSession: LoginSession = { loading: false, screen: "login", user: null, companies: [], remembered: true, unreached: false };

export function useLoginSession() {
  const [session, setSession] = useState<LoginSession>(initial);
  // Overlapping refreshes: only the newest one may switch the screen.
  const [checks] = useState(newestOnly);

  // The session check; the greeting is already showing when it starts.
  const check = useCallback(async () => {
    const mine = checks.begin();
    const checked = await bootstrapAuth();
    setTimeout(() => {
      if (!checks.isNewest(mine)) return;
      setSession((s) =>
        // A session found again is the one signed in before, remembered or not.
        checked.kind === "restored"
          ? { ...s, loading: false, screen: "company", user: checked.payload.user, companies: checked.payload.companies, unreached: false }
          : { ...s, loading: false, screen: "login", unreached: checked.kind === "unreached" },
      );
    }, GREETING_HOLD_MS);
  }, [checks]);

  useEffect(() => {
    void check();
    const refresh = () => {
      setSession((s) => ({ ...s, loading: true }));
      void check();
    };
    const unlisteners = REFRESH_EVENTS.map((event) => listen(event, refresh));
    // Sent by the main window when its sign-out could not clear the keyring.
    unlisteners.push(listen("sign-out:keyring-kept", markSignOutKept));
    return () => {
      checks.cancelAll();
      unlisteners.forEach((unlisten) => unlisten());
    };
  }, [check, checks]);

  const signedIn = useCallback((reply: SignInReply) => {
    clearSignOutKept();
    setSession({
      loading: false,
      screen: "company",
      user: reply.user,
      companies: reply.companies,
      remembered: reply.remembered !== false,
      unreached: false,
    });
  }, []);

  const signedOut = useCallback(async () => {
    try {
      await signOut();
    } catch (rejection) {
      // The form comes back either way; the wrapper has logged the failure.
      if (isSignOutKept(rejection)) markSignOutKept();
    }
    setSession(signedOutSession);
  }, []);

  return { session, signedIn, signedOut };
}
