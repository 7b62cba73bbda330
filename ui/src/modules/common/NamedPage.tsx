// A neutral page naming itself: stands at a route until the page's own screen is built.
import "./namedPage.css";

export function NamedPage({ title }: { title: string }) {
  return (
    <section className="named-page">
      <h1>{title}</h1>
    </section>
  );
}
