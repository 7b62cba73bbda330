// Stands at "/" until the home dashboard lands.
export default function HomeDashboard() {
  return <h1 className="home-stand-in">Home</h1>;
}
