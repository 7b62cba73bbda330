import { BrandMark } from "./BrandMark";
import { CompanyPicker } from "./CompanyPicker";
import { LoginForm } from "./LoginForm";
import { PanelFooter } from "./PanelFooter";
import { useLoginSession } from "./useLoginSession";
import { WelcomeGreeting } from "./WelcomeGreeting";
import { grey } from "./theme";

export function LoginPanel({ onClose }: { onClose: () => void }) {
  const { session, signedIn, signedOut } = useLoginSession();

  let content;
  if (session.loading || session.screen === "loading") content = <WelcomeGreeting />;
  else if (session.screen === "login") content = <LoginForm onSignedIn={signedIn} />;
  else
    content = (
      <CompanyPicker user={session.user} companies={session.companies} onSignOut={() => void signedOut()} />
    );

  return (
    <section
      style={{
        boxSizing: "border-box",
        height: 500,
        width: "100%",
        maxWidth: 450,
        flex: "1 1 50%",
        padding: 20,
        display: "flex",
        flexDirection: "column",
        background: "linear-gradient(145deg, #fafafa, #fff)",
      }}
    >
      <BrandMark />
      <div style={{ flex: 1, display: "flex", flexDirection: "column", justifyContent: "center", minHeight: 0 }}>
        {content}
      </div>
      <div style={{ height: 1, background: grey[200] }} />
      <PanelFooter onClose={onClose} />
    </section>
  );
}
