import type { FrameTexts } from "./frameTexts";
import { grey } from "./theme";

export function WelcomeGreeting({ texts }: { texts: FrameTexts }) {
  return (
    <div>
      <h1 style={{ margin: 0, fontSize: 46, fontWeight: 800, color: grey[900], lineHeight: 1.05, letterSpacing: "-0.03em" }}>
        {texts.welcome}
        <br />
        {texts.product}
      </h1>
      <p style={{ margin: "14px 0 0", fontSize: 18, color: grey[500] }}>{texts.tagline}</p>
    </div>
  );
}
