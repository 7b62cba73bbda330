import { useEffect, useRef, useState, type FormEvent } from "react";
import { Eye, EyeOff, Lock, Mail } from "lucide-react";
import { invoke, type SignInReply } from "../bridge";
import { codedSignInFailure, hasEmptyField, keepsSavedText, signInMessage } from "./loginRules";
import { loginTexts, useTextLanguage } from "./loginTexts";
import { reportKeyringFailure } from "./reportKeyringFailure";
import { signIn, signInErrorMessage } from "./session";
import { SplashButton } from "./SplashButton";
import { SplashInput } from "./SplashInput";
import { useSignOutKept } from "./signOutKept";
import { errorRed, grey, labelStyle } from "./theme";

/** What the form says went wrong: a catalogue text, worded when shown so that it follows the
 * language, or the host's own text where it gave no known code. */
type FormError = { key: string; detail?: string } | { text: string };

function failureError(failure: unknown): FormError {
  const rejection = failure instanceof Error ? failure.cause : failure;
  const coded = codedSignInFailure(rejection);
  if (coded) return coded;
  const text = signInMessage(signInErrorMessage(rejection, ""), "");
  return text === "" ? { key: "login.signIn.failed" } : { text };
}

function errorText(error: FormError): string {
  return "text" in error ? error.text : signInMessage(loginTexts.t(error.key, { detail: error.detail }));
}

// `unreached`: the stored session's check could not reach the server, which the form says until the next try.
export function LoginForm({ onSignedIn, unreached = false }: { onSignedIn: (reply: SignInReply) => void; unreached?: boolean }) {
  const [email, setEmail] = useState("");
  const [password, setPassword] = useState("");
  // A password filled from the saved login is never shown; the eye works once the field holds
  // only what was typed here.
  const [passwordFromSaved, setPasswordFromSaved] = useState(false);
  const [showPassword, setShowPassword] = useState(false);
  const [error, setError] = useState<FormError | null>(unreached ? { key: "login.signIn.connection_failed" } : null);
  const [busy, setBusy] = useState(false);
  const sending = useRef(false);
  const signOutKept = useSignOutKept();
  const language = useTextLanguage();

  useEffect(() => {
    let live = true;
    invoke("get_login_creds")
      .then((saved) => {
        if (!live || !saved) return;
        setEmail(saved.email);
        setPassword(saved.password);
        setPasswordFromSaved(saved.password !== "");
        setShowPassword(false);
      })
      .catch(() => undefined);
    return () => {
      live = false;
    };
  }, []);

  const editPassword = (next: string) => {
    if (passwordFromSaved && !keepsSavedText(password, next)) setPasswordFromSaved(false);
    setPassword(next);
  };

  const submit = async (event: FormEvent) => {
    event.preventDefault();
    if (sending.current) return;
    setError(null);
    if (hasEmptyField(email, password)) {
      setError({ key: "login.signIn.emptyFields" });
      return;
    }
    sending.current = true;
    setBusy(true);
    let remembered = true;
    try {
      const reply = await signIn({ email, password });
      remembered = reply.remembered !== false;
      onSignedIn(reply);
    } catch (failure) {
      setError(failureError(failure));
    }
    // A sign-in the keyring could not keep already says that nothing is remembered.
    invoke("save_login_creds", { email, password }).catch(remembered ? reportKeyringFailure : () => undefined);
    sending.current = false;
    setBusy(false);
  };

  const revealed = showPassword && !passwordFromSaved;

  return (
    <form onSubmit={submit} noValidate style={{ display: "flex", flexDirection: "column", gap: 12 }}>
      <div>
        <h2 style={{ margin: 0, fontSize: 24, fontWeight: 800, color: grey[900] }}>{loginTexts.t("login.form.title")}</h2>
        <p style={{ margin: "4px 0 0", fontSize: 13, color: grey[500] }}>{loginTexts.t("login.form.subtitle")}</p>
      </div>
      <SplashInput
        icon={<Mail size={14} />}
        type="text"
        inputMode="email"
        placeholder={loginTexts.t("login.form.email")}
        autoComplete="username"
        autoFocus
        value={email}
        onChange={(e) => setEmail(e.target.value)}
      />
      <SplashInput
        icon={<Lock size={14} />}
        type={revealed ? "text" : "password"}
        placeholder={loginTexts.t("login.form.password")}
        autoComplete="current-password"
        value={password}
        onChange={(e) => editPassword(e.target.value)}
        trailing={
          <button
            type="button"
            aria-label={loginTexts.t(revealed ? "login.form.hide" : "login.form.show")}
            aria-pressed={revealed}
            disabled={passwordFromSaved}
            onClick={() => setShowPassword((v) => !v)}
            style={{
              width: 26,
              height: 26,
              border: "none",
              background: "transparent",
              color: grey[400],
              display: "flex",
              alignItems: "center",
              justifyContent: "center",
              cursor: passwordFromSaved ? "not-allowed" : "pointer",
              padding: 0,
            }}
          >
            {revealed ? <EyeOff size={14} /> : <Eye size={14} />}
          </button>
        }
      />
      <SplashButton type="submit" busy={busy} style={{ width: "100%" }}>
        {loginTexts.t("login.form.submit")}
      </SplashButton>
      {error ? (
        <p role="alert" lang={language} dir="auto" style={{ margin: 0, color: errorRed, fontSize: 11, textAlign: "center" }}>
          {errorText(error)}
        </p>
      ) : signOutKept ? (
        <p role="status" lang={language} dir="auto" style={{ margin: 0, color: grey[700], fontSize: 11, textAlign: "center" }}>
          {loginTexts.t("login.signOutKept")}
        </p>
      ) : (
        <div style={{ display: "flex", alignItems: "center", gap: 10 }}>
          <span style={{ flex: 1, height: 1, background: grey[200] }} />
          <span style={labelStyle}>{loginTexts.t("login.form.orContinue")}</span>
          <span style={{ flex: 1, height: 1, background: grey[200] }} />
        </div>
      )}
      <div style={{ display: "flex", gap: 10 }}>
        <SplashButton variant="secondary" style={{ flex: 1 }}>
          Google
        </SplashButton>
        <SplashButton variant="secondary" style={{ flex: 1 }}>
          GitHub
        </SplashButton>
      </div>
    </form>
  );
}
