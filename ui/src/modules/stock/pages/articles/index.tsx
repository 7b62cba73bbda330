import { ArticlesScreen } from "../../screens/ArticlesScreen";

export default function ArticlesPage() {
  return <ArticlesScreen />;
}
