// The session's token as the viewer page holds it: asked of the host once for a list the main
// window hands over, then kept in this page's memory only (never stored, never in an address), and
// forgotten on a new list or a sign-out.

export interface TokenKeeper {
  /** The held token, asking the host for it the first time; "" when there is no session. */
  get: () => Promise<string>;
  forget: () => void;
}

export function keepToken(ask: () => Promise<string>): TokenKeeper {
  let held: Promise<string> | null = null;
  return {
    get: () => (held ??= ask()),
    forget: () => {
      held = null;
    },
  };
}
