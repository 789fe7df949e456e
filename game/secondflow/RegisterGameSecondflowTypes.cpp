/*
 * Calls StaticType on the flow's component classes, one after another, from a single function. The
 * returned values are not used: the calls are made for their effect, which is to have the types
 * known to the registry. A new component of this flow needs both its header and its own call here.
 */
#include "game/secondflow/RegisterGameSecondflowTypes.h"

#include "game/secondflow/Activity.h"
#include "game/secondflow/ActivityGoal.h"
#include "game/secondflow/ActivityManager.h"
#include "game/secondflow/BtnCharacterSelect.h"
#include "game/secondflow/CharacterInfo.h"
#include "game/secondflow/CharacterManager.h"
#include "game/secondflow/CharacterOutfit.h"
#include "game/secondflow/CharacterSelection.h"
#include "game/secondflow/Dialogue.h"
#include "game/secondflow/DialogueManager.h"
#include "game/secondflow/GameManager.h"
#include "game/secondflow/LevelSelection.h"
#include "game/secondflow/MenuManager.h"
#include "game/secondflow/ModeSelection.h"
#include "game/secondflow/More.h"
#include "game/secondflow/MyTimer.h"
#include "game/secondflow/PanelControls.h"
#include "game/secondflow/PanelOpenView.h"
#include "game/secondflow/SaveManager.h"
#include "game/secondflow/SceneLoader.h"
#include "game/secondflow/TimelineEvents.h"
#include "game/secondflow/TypeWritter.h"
#include "game/secondflow/camera_movment_object.h"

namespace game {

// Only concrete components are listed. SingletonBase is a template without a type of its own to
// register, so a class built on it, if it is a component, gets its own line.
void RegisterGameSecondflowTypes() {
  SceneLoader::StaticType();
  MenuManager::StaticType();
  ModeSelection::StaticType();
  More::StaticType();
  LevelSelection::StaticType();
  CharacterSelection::StaticType();
  camera_movment_object::StaticType();
  CharacterInfo::StaticType();
  // Written with its nested namespace because CharacterManager is not declared directly in game
  // like its neighbours.
  CharacterSelector::Scripts::CharacterManager::StaticType();
  CharacterOutfit::StaticType();
  BtnCharacterSelect::StaticType();
  GameManager::StaticType();
  ActivityManager::StaticType();
  Activity::StaticType();
  ActivityGoal::StaticType();
  SaveManager::StaticType();
  MyTimer::StaticType();
  PanelControls::StaticType();
  PanelOpenView::StaticType();
  DialogueManager::StaticType();
  Dialogue::StaticType();
  TimelineEvents::StaticType();
  TypeWritter::StaticType();
}

}  // namespace game
